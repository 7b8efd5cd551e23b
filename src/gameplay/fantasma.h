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

// From the best run kept for the level being played, when its replay is there and was made on
// this very level file; otherwise no ghost (a replay that cannot be used is said on standard
// error). The ghost is gone (juego.tiempos.fantasma empty) once it reaches its flag.
void empezarFantasma(Juego& juego);
void avanzarFantasma(Juego& juego);
void quitarFantasma(EstadoTiempos& tiempos);
void dibujarFantasma(const Juego& juego);
