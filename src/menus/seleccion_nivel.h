// The level select: five squares on gold, four levels coloured by their lock and a way back.
#pragma once

#include "raylib.h"

struct Juego;

// Fixed pixel squares in a row, whatever the screen size; the fifth leads back to the title.
inline constexpr Rectangle BOTONES_NIVEL[] = {
    {400, 480, 150, 150},  {640, 480, 150, 150},  {880, 480, 150, 150},
    {1120, 480, 150, 150}, {1360, 480, 150, 150},
};

// Runs level-select frames until the scene is left. Returns true when it left by a level load.
bool escenaSeleccionNivel(Juego& juego);
