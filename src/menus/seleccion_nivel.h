// The level select: five squares on gold, four levels coloured by their lock and a way back.
#pragma once

#include "base/peticion.h"

struct Juego;

// One frame's input. A press on an open level asks for it at once (this frame is never shown),
// KEY_P for the end, the fifth square for the title once this frame is shown.
Peticion actualizarSeleccion(Juego& juego);
void dibujarSeleccion(const Juego& juego);
