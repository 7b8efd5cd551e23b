// The level select: five squares on gold, four levels coloured by their lock and a way back.
#pragma once

struct Juego;

// One frame. Returns true when a press loaded a level: that frame is never presented. KEY_P
// asks for the end (ejecutando false), the fifth square for the title (enSeleccionNivel false).
bool fotogramaSeleccion(Juego& juego);
