// Replays: the run of the next level started, recorded for `--grabar`, and the run being played
// back for `--repetir` (its records stand for the devices until they run out).
#pragma once

#include <cstddef>
#include <string>

#include "nucleo/repeticion.h"

struct RepeticionesJuego {
    std::string archivoGrabacion; // empty: nothing to record
    bool grabando = false;        // the current level's frames are being recorded
    Repeticion grabacion;
    std::string archivoRepeticion; // empty: no replay asked for
    Repeticion repeticion;
    std::size_t siguienteRepetido = 0;
    bool repitiendo = false;
};
