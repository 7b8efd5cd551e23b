// The title scene: picture, JUGAR and SALIR, the progress-reset button and the credit line.
#pragma once

struct Juego;

// Runs title frames (and the level select inside them). Returns true when ENTER starts play
// in this same pass of the scene loop, false when a level load or KEY_P left the scene.
bool escenaTitulo(Juego& juego);
void fotogramaTitulo(Juego& juego);
