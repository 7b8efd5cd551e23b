// Drawing the playing scene, the player's animation and the position read-out.
#pragma once

#include <string>

struct Juego;

void dibujarMundo(Juego& juego);
int elegirFotograma(Juego& juego);
std::string textoPosicion(float x, float y);
