// The game's pictures and sounds the editor draws and plays with, read from one folder
// ("assets" under the working directory unless --recursos names another).
#pragma once

#include <string>

struct Juego;

void cargarRecursos(Juego& juego, const std::string& carpeta);
void descargarRecursos(Juego& juego);
