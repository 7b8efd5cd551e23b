// The pause scene: a menu over the frozen picture of play, or one of its two panels.
#pragma once

#include "base/peticion.h"

struct Juego;

// The menu's layout, computed once from the start-up screen size.
void calcularDisposicionPausa(Juego& juego);
// One frame's input: first what followed the last pause frame (Start, ESC, the close request),
// then the menu's entries or the open panel. CONTINUAR resumes play once this frame is shown,
// SALIR ends the game with it unshown.
Peticion actualizarPausa(Juego& juego);
// The menu or the open panel, as the frame's update found it; the shell draws the layer under it.
void dibujarPausa(const Juego& juego);
