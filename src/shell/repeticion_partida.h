// `--repetir`: the replay read and checked against its level file before the window opens, then
// its level opened at once, as its square would open it.
#pragma once

struct Juego;

// Throws ErrorRepeticion for a file that is not a usable replay or whose level file changed.
void leerRepeticionPedida(Juego& juego);
// After start-up: the level opened and its records put in place of the devices. Throws
// ErrorRepeticion when the level is still locked.
void abrirRepeticion(Juego& juego);
