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

// The desktop icon's sizes, the standard ones of the hicolor theme.
inline constexpr int LADOS_ICONO[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

// The desktop icon: the player as the window icon shows it, on a square transparent canvas.
Imagen iconoJugador(int lado);
