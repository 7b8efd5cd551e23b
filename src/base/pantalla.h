// Every frame is drawn in the 1920 x 1080 reference frame. A window of that size gets it
// straight; any other gets it through a reference-sized target, scaled to fit and centred.
#pragma once

#include "raylib.h"

#include "base/estado_escenas.h"
#include "base/estado_pantalla.h"

struct Juego;

// The picture's place in a window of that size: as large as fits, centred, whole pixels.
Rectangle encajarReferencia(int anchoVentana, int altoVentana);
// Whole-number enlargements keep the pixel art's square pixels; any other scale is smoothed.
int filtroParaEscala(Rectangle destino);

// Once the window has its size: the target and the mouse mapping, if the window needs them.
void prepararPantalla(MetricasPantalla& pantalla);
// The reference frame's metrics, which the game lays out every frame in (and the editor's test
// play too, drawn through its camera's zoom): its size, a scale of 1, a page and the floor.
void fijarMetricasReferencia(MetricasPantalla& pantalla);
void liberarPantalla(Juego& juego);

// In place of BeginDrawing and EndDrawing for every frame of the game.
void empezarFotograma(Juego& juego);
void presentarFotograma(Juego& juego);

// How long the display keeps the frame just presented before the next one may follow (the
// wipe's pauses); whoever runs the frames takes it, and it is then cleared.
void retenerImagen(EstadoEscenas& escenas, int ms);
int tomarRetencion(EstadoEscenas& escenas);
