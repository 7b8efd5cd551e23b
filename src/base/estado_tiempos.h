// Against the clock: shown or not (T, kept in the player's settings); once it is on, the pack's
// bests and pars are read (and the missing pars worked out in the background), each run is
// timed, and the best run comes back as a ghost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "nucleo/constantes.h"
#include "nucleo/mejores.h"
#include "nucleo/pares.h"
#include "nucleo/repeticion.h"

// The run being timed: from the level's first playing frame, the frame times its steps ran with
// and its records, with the level and its file's CRC-32. The one record of a run: kept as the
// level's best run when it beats the best, and written for `--grabar`.
struct Carrera {
    double segundos = 0;
    bool propia = false; // the player's own, not a replay's: only such a run sets a best
    Repeticion recorrido;
};

// The best run's player beside the live one (gameplay/fantasma.h).
struct Fantasma;

// A par still being worked out by the solver, away from the frames (data/calculo_pares.h).
inline constexpr int PAR_PENDIENTE = -2;
struct CalculoPares;

struct EstadoTiempos {
    bool reloj = false;
    bool tiemposLeidos = false;
    Mejores mejores;
    std::uint32_t sumasNiveles[NUM_NIVELES] = {}; // CRC-32 of each level file of the pack
    int pares[NUM_NIVELES] = {SIN_PAR, SIN_PAR, SIN_PAR, SIN_PAR}; // frames, or PAR_PENDIENTE
    std::shared_ptr<CalculoPares> calculoPares;
    Carrera carrera;
    std::shared_ptr<Fantasma> fantasma; // none while no best run is shown
    std::string lineaMeta;              // the last run's time at its flag, for the level select
};
