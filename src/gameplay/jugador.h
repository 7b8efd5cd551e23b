// The player's steps of the playing frame: walking, jumping, shooting, and the bullet's picture.
#pragma once

struct Juego;
struct Jugador;

void moverJugador(Juego& juego, float dt);
void saltar(Juego& juego);
void disparar(Juego& juego);
void dibujarBala(const Jugador& jugador);
