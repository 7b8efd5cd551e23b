// The clock's files for the pack being played: the player's settings (is the clock on), the
// pack's bests with their runs, and the pars, cached by level file. Each file that cannot be
// read or written costs one line on standard error, never the game.
#pragma once

#include <string>

#include "base/estado_tiempos.h"
#include "nucleo/controles.h"

struct Juego;

// At start, after the pack is known: the settings (the clock and the keys; damaged, the
// defaults). The times are left to prepararTiemposConReloj.
void leerAjustesJuego(Juego& juego);
// T: the clock on or off, saved at once.
void alternarReloj(Juego& juego);
// The key panel: the player's keys and buttons, saved at once beside the clock's setting.
void cambiarControles(Juego& juego, const Controles& controles);
// Once the clock is on: the pack's bests (a damaged file is set aside), its level files'
// checksums and pars; the pars not cached yet go to the solver's thread.
void prepararTiempos(Juego& juego);
// prepararTiempos when the clock is on (once: later calls find the times read).
void prepararTiemposConReloj(Juego& juego);
// The pars the solver's thread has finished, kept in the game and in the player's cache.
void recogerPares(EstadoTiempos& tiempos);
// A run that beat the best of level n: its replay kept, then the bests file.
void guardarMejor(Juego& juego, int n);

// The settings file: ajustes.txt in the player's configuration folder (empty: none).
std::string archivoAjustesJuego();
