// The levels being played (the shipped four or a player's pack), where their progress is kept,
// and which of them are open: the lock state the 16-byte file holds.
#pragma once

#include <fstream>
#include <string>

#include "nucleo/constantes.h"
#include "plataforma/carpetas.h"

// The shipped levels and their progress file (ARCHIVO_PROGRESO), played when no pack is given.
inline constexpr const char* ARCHIVOS_NIVEL[NUM_NIVELES] = {
    "assets/archivonivel0.dat",
    "assets/archivonivel1.dat",
    "assets/archivonivel2.dat",
    "assets/archivonivel3.dat",
};

// The levels being played and where their progress is kept: the shipped four, or a player's
// pack given on the command line (its progress in the player's folder, never in the pack).
struct Paquete {
    std::string niveles[NUM_NIVELES] = {ARCHIVOS_NIVEL[0], ARCHIVOS_NIVEL[1], ARCHIVOS_NIVEL[2],
                                        ARCHIVOS_NIVEL[3]};
    int numNiveles = NUM_NIVELES;
    std::string progreso = carpetaProgresoJuego() + ARCHIVO_PROGRESO;
    bool propio = false; // a player's pack: no progress file yet means only its first level open
    std::string nombre;  // its nombre.txt, shown on the level select; empty when it has none
};

// Progress: the lock state of the four levels and its file.
struct ProgresoNiveles {
    std::fstream archivoProgreso;
    bool abiertos[NUM_NIVELES] = {}; // each level open or locked, as the 16-byte file keeps it
};
