// A replay played again on its level with the one pure step, as the game plays it: the goal test
// before each frame's step, the pause bit dropped, the clock summing each frame's time.
#pragma once

#include <cstddef>

#include "nucleo/formato_nivel.h"
#include "nucleo/repeticion.h"

struct FinRepeticion {
    bool meta = false;          // the goal test found the flag
    std::size_t fotogramas = 0; // frames stepped before it did (all of them when it never did)
    double segundos = 0;        // the clock's sum of those frames' times
};

// On the reference page (the game's page is always ANCHO_REFERENCIA wide): the page wipe replays
// the interrupted frame's own step, so each frame is one step here.
FinRepeticion jugarRepeticion(const Nivel& nivel, const Repeticion& r);
