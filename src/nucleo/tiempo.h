// Times against the clock: a run's time is the sum of the frame times its steps ran with, so a
// replay's time is its run's; the text every screen and the level tool show it with.
#pragma once

#include <string>

#include "nucleo/repeticion.h"

// M:SS.mmm, to the nearest thousandth: 0:07.250, 12:03.004 (frame times are float sums, so
// fifty frames of 0.02 s show 0:01.000, not 0:00.999).
std::string textoTiempo(double segundos);
// The sum of a replay's frame times, added as the clock adds them.
double tiempoRepeticion(const Repeticion& r);
// The time of a route of `fotogramas` frames at the solver's even 1/60 s, added the same way:
// its replay played back shows exactly this.
double tiempoFotogramasResolutor(int fotogramas);
