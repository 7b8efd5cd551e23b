// The level loader: a level file into the game's Nivel, and play started on its first page.
#pragma once

#include <string>

#include "base/estado_progreso.h"
#include "nucleo/formato_nivel.h"

struct Juego;

// Reads level n (1 to 4) of the pack being played, puts play back on its first page and stops
// the title music; the shell then starts play on it.
// Throws ErrorFatal.
void cargarNivel(Juego& juego, int n);
// The one reader of a level file, for play and for the solver: true with the level as the game
// takes it; false with `error` the errno of an open that failed, or 0 for a file that is cut
// short, damaged or not one the game takes.
bool leerArchivoNivel(const std::string& ruta, Nivel& nivel, int& error);
// The file level n (1 to 4) of the pack being played is read from.
const std::string& archivoNivel(const Paquete& paquete, int n);
