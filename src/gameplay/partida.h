// The playing scene: first the input and step of the frame last shown (a step right hands the
// display to the wipe, whose frames follow), then the goal test, the music and the camera.
#pragma once

#include "base/peticion.h"

struct Juego;

// The pause asked for by the step, a close request, the flag reached (the frame then unshown),
// or nothing. While the wipe shows, the display draws its frames (base/cortinilla.h); otherwise
// the frame is the world (gameplay/mundo.h).
Peticion actualizarPartida(Juego& juego);
