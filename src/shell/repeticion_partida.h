// The replays the shell reads and writes: `--repetir`'s, read and checked against its level file
// before the window opens, then its level opened at once, as its square would open it; the
// recording of `--grabar`, written at the flag or the game's end; and the best run the ghost
// plays back, read as a level opens.
#pragma once

#include "nucleo/repeticion.h"

struct Juego;
struct RepeticionesJuego;

// A level just opened: its clock started, and with it its best run's ghost when there is one (a
// replay that cannot be used is said on standard error; the level is played without it).
void empezarNivel(Juego& juego);
// `--grabar`: the first level opened by its square is recorded, its run record (without the
// pause, which is no part of a run) written at its flag or the game's end; a file that cannot
// be written is reported on standard error, and the game goes on.
void empezarGrabacion(RepeticionesJuego& repeticiones);
void terminarGrabacion(RepeticionesJuego& repeticiones, const Repeticion& recorrido);

// Throws ErrorRepeticion for a file that is not a usable replay or whose level file changed.
void leerRepeticionPedida(Juego& juego);
// After start-up: the level opened and its records put in place of the devices. Throws
// ErrorRepeticion when the level is still locked.
void abrirRepeticion(Juego& juego);
