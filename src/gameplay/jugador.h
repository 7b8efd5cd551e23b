// The bullet's picture.
#pragma once

struct Jugador;

void dibujarBala(const Jugador& jugador);
