// Close requests: the window's close (WM_DELETE_WINDOW), SIGTERM and SIGHUP. The game ends on
// any of them as it does through SALIR; ESC is never one (raylib's exit key is switched off).
#pragma once

#include "base/estado_escenas.h"

struct Juego;

// The window system's close request as raylib reports it after a presented frame. raylib forgets
// it at the next frame, so a scene frame that presents several (the wipe) notes each one's.
void notarCierreVentana(EstadoEscenas& escenas);

// True when the window was asked to close or one of the two signals arrived since the last
// call; a signal that is answered is taken, so it is answered once.
bool cierrePedido(Juego& juego);
