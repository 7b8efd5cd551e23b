// The run against the clock: timed from the level's first playing frame to its flag with the
// very frame times its steps run with, shown in the top-left corner while the clock is on, and
// at the flag set as the level's best when the player's own run beat it.
#pragma once

#include "nucleo/repeticion.h"

#include "base/estado_tiempos.h"

struct Juego;

// A level was just opened (by its square, or by a replay): the clock back to zero, no ghost yet.
void empezarCarrera(Juego& juego);
// One step ran with this record: its time and its record counted, the ghost one step on.
void contarFotograma(Juego& juego, const FotogramaGrabado& f);
// The flag: the ghost gone and, with the clock on, the line the level select shows. True for a
// faster run of the player's own, which the shell then keeps as the new best; a replay played
// back never sets one.
bool terminarCarrera(Juego& juego);
// The clock in the top-left corner of the page, in camera space.
void dibujarReloj(const EstadoTiempos& tiempos, float bordeIzquierdo);
