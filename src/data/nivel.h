// The level loader: a level file into the game's Nivel, and play started on its first page.
#pragma once

#include <string>

#include "base/estado_progreso.h"

struct Juego;

// Reads level n (1 to 4) of the pack being played, puts play back on its first page and stops
// the title music; the shell then starts play on it.
// Throws ErrorFatal.
void cargarNivel(Juego& juego, int n);
// The file level n (1 to 4) of the pack being played is read from.
const std::string& archivoNivel(const Paquete& paquete, int n);
