// The ghost: the best run's player, stepped from its replay with the game's own pure step, one
// record for each step of the live player, drawn translucent until it reaches its flag.
#pragma once

#include <cstddef>

#include "nucleo/fisica.h"
#include "nucleo/repeticion.h"

#include "base/estado_tiempos.h"

struct Juego;

struct Fantasma {
    Repeticion repeticion;
    std::size_t siguiente = 0;
    EstadoPartida estado;
};

// A level just opened with the clock on and a best kept for it: its ghost is wanted, and the
// shell reads the best run's replay for it. The ghost comes from that replay when it was made on
// this very level file; otherwise there is none. It is gone (juego.tiempos.fantasma empty) once
// it reaches its flag.
bool quiereFantasma(const Juego& juego);
void empezarFantasma(Juego& juego, Repeticion mejor);
void avanzarFantasma(Juego& juego);
void quitarFantasma(EstadoTiempos& tiempos);
void dibujarFantasma(const Juego& juego);
