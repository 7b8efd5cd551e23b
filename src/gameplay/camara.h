// Pages and camera: the screen shows one page of the level at a time, and a step
// to the right is covered by a black wipe of eight triangles.
#pragma once

#include "nucleo/constantes.h"
#include "raylib.h"

struct Juego;

struct Triangulo {
    Vector2 a, b, c;
};

// The wipe over page 2 in the 1920 x 1080 reference frame, quarters clockwise from the
// top-left, each in two halves. Counter-clockwise on screen, as DrawTriangle needs.
inline constexpr Triangulo TRIANGULOS_TRANSICION[8] = {
    {{1920, 0}, {1920, 540}, {2880, 540}},     {{2880, 540}, {2880, 0}, {1920, 0}},
    {{2880, 0}, {2880, 540}, {3840, 0}},       {{3840, 540}, {3840, 0}, {2880, 540}},
    {{2880, 540}, {3840, 1080}, {3840, 540}},  {{3840, 1080}, {2880, 540}, {2880, 1080}},
    {{2880, 1080}, {2880, 540}, {1920, 1080}}, {{1920, 540}, {1920, 1080}, {2880, 540}},
};

void actualizarCamara(Juego& juego);
// What a crossing shows once the step made it (juego.partida.nPantalla is already the new page):
// the page line on standard output, and for a step right the crossing sound over the paused music
// and the wipe, whose frames follow.
void mostrarCruceIzquierda(Juego& juego);
void empezarCruceDerecha(Juego& juego, int nPantallaAnterior);
// The wipe's next frame, drawn over the last and presented, the display then held; false once
// all eight have been shown and held, when the music goes on again.
bool fotogramaCortinilla(Juego& juego);
float bordeIzquierdo(const Juego& juego);
