// The title scene: picture, JUGAR and SALIR, the progress-reset button and the credit line.
#pragma once

#include "base/peticion.h"

struct Juego;

// Entering the scene puts its boxes back to black, clears ENTER and places the reset button.
void entrarTitulo(Juego& juego);
// One frame's input: the music keys, T, the reset button, JUGAR (the level select after this
// frame), SALIR (the end, this frame unshown); ENTER is read once a title frame was shown.
Peticion actualizarTitulo(Juego& juego);
void dibujarTitulo(const Juego& juego);
