// Every picture of the game, drawn by code: the catalogue names each file and its painter.
#pragma once

#include <span>
#include <string_view>

#include "imagen.h"

struct Dibujo {
    std::string_view archivo; // under assets/
    Imagen (*dibujar)();
};

std::span<const Dibujo> catalogoDibujos();
