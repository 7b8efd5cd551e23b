// Pages and camera: the screen shows one page of the level at a time, and a step
// to the right is covered by a black wipe of eight triangles.
#pragma once

#include "base/cortinilla.h"
#include "base/estado_partida.h"
#include "base/estado_pantalla.h"
#include "nucleo/constantes.h"
#include "raylib.h"

struct Juego;

// Play on its first page, the camera's target on it, the animation from its first picture: as
// the game starts, and as the editor starts a test play.
void empezarEnPrimeraPagina(PartidaEnCurso& partida, const MetricasPantalla& pantalla);
void actualizarCamara(Juego& juego);
// What a crossing shows once the step made it (juego.partida.nPantalla is already the new page):
// the page line on standard output, and for a step right the crossing sound over the paused music
// and the wipe, whose frames follow.
void mostrarCruceIzquierda(Juego& juego);
void empezarCruceDerecha(Juego& juego, int nPantallaAnterior);
// While the wipe shows: its next frame is due (the camera on the new page, and how long the
// display is to hold it); false once all eight have been shown and held, when the music goes
// on again.
bool avanzarCruce(Juego& juego, int& retencionMs);
float bordeIzquierdo(const Juego& juego);
