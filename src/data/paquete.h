// A player's level pack: a folder of level files archivonivel0.dat upward (one to four, in a row
// from 0) with an optional nombre.txt, or one level file played as a pack of one.
#pragma once

#include <filesystem>
#include <string>

#include "nucleo/carpeta_paquete.h" // the folder's rule, clavePaquete, CARPETA_PROGRESO_PAQUETES

struct Juego;

// Makes the pack at `ruta` the levels played: checks that every level is there and loads with
// the game's own loader, reads its name and picks its progress file under
// CARPETA_PROGRESO_PAQUETES in the working folder. Nothing in the pack is written. Throws
// ErrorFatal with one line naming the file and the reason. Runs before the window opens.
void abrirPaquete(Juego& juego, const std::string& ruta);
