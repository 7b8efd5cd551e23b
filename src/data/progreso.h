// Which levels are open: four open-or-locked values in memory, a 16-byte file between runs.
#pragma once

#include "base/juego.h" // ARCHIVO_PROGRESO, the shipped progress file

void leerProgreso(Juego& juego);
void guardarProgreso(Juego& juego);
// Both save at once when they change the locks, the same safe save as at the exit.
void reiniciarProgreso(Juego& juego);
void desbloquearSiguiente(Juego& juego);
bool nivelAbierto(const ProgresoNiveles& progreso, int k);
// Where the progress file really is, its symbolic links followed (the browser links the shipped
// one into the folder it keeps): the files kept beside the progress go there too.
std::string lugarDelProgreso(const Paquete& paquete);
