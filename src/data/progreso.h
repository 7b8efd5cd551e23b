// Which levels are open: four colours in memory, a 16-byte file between runs.
#pragma once

struct Juego;

inline constexpr const char* ARCHIVO_PROGRESO = "assets/infoNiveles.dat";

void leerProgreso(Juego& juego);
void guardarProgreso(Juego& juego);
void reiniciarProgreso(Juego& juego);
void desbloquearSiguiente(Juego& juego);
bool nivelAbierto(const Juego& juego, int k);
