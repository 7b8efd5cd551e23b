// A level: its platform corners and its goal flag, read from a level file.
#pragma once

#include <memory>

#include "raylib.h"

struct Juego;

struct Nivel {
    std::unique_ptr<Vector2[]> plataformas; // owned; replaced by the next load
    int numPlataformas = 0;
    Vector2 posBandera = {0.0f, 0.0f};
};

// Reads level n (1 to 4) and starts play on its first page. Throws ErrorFatal.
void cargarNivel(Juego& juego, int n);
