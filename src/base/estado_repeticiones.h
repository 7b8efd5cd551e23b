// Replays: the run of the next level started, recorded for `--grabar` (its run record, the
// clock's, is what the file gets), and the run being played back for `--repetir` (its records
// stand for the devices until they run out).
#pragma once

#include <cstddef>
#include <string>

#include "nucleo/repeticion.h"

struct RepeticionesJuego {
    std::string archivoGrabacion;  // empty: nothing to record
    bool grabando = false;         // the current level's run is to be written
    std::string archivoRepeticion; // empty: no replay asked for
    Repeticion repeticion;
    std::size_t siguienteRepetido = 0;
    bool repitiendo = false;
};
