// The level loader: a level file into the game's Nivel, and play started on its first page.
#pragma once

struct Juego;

// Reads level n (1 to 4) and starts play on its first page. Throws ErrorFatal.
void cargarNivel(Juego& juego, int n);
// The file level n (1 to 4) is read from, relative to the working directory.
const char* archivoNivel(int n);
