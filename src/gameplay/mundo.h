// Drawing the playing scene, the player's animation and the position read-out.
#pragma once

#include <string>

#include "nucleo/constantes.h"

struct Juego;

// The ground strip under every page: one page wide, its top where a standing player's feet rest.
inline constexpr int ANCHO_FRANJA_SUELO = static_cast<int>(ANCHO_REFERENCIA);
inline constexpr int ALTO_FRANJA_SUELO = 140;

void dibujarMundo(const Juego& juego);
int elegirFotograma(Juego& juego);
std::string textoPosicion(float x, float y);
