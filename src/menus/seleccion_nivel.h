// The level select: five squares on gold, four levels coloured by their lock and a way back.
#pragma once

struct Juego;

// Runs level-select frames until the scene is left. Returns true when it left by a level load.
bool escenaSeleccionNivel(Juego& juego);
