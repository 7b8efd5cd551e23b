// One playing frame's input record: the keyboard and the first gamepad turned into ENTRADA_* bits
// with the frame time, or the next record of a replay; and the run recorded for `--grabar`.
#pragma once

#include <cstdint>

#include "nucleo/repeticion.h"

#include "base/estado_repeticiones.h"

struct Juego;

// What the devices ask for now, through the player's table of actions (as shipped: A/LEFT,
// D/RIGHT, SPACE, E, ESC released; the first gamepad's D-pad, A, X, Start pressed), and the left
// stick walking. The jump's button still held from the pause's CONTINUAR (A on it) does not
// jump until it is let go.
std::uint8_t leerDispositivos(Juego& juego);

// The record this playing frame runs with: the replay's next one while there is one, otherwise
// the devices and raylib's frame time. A replay that runs out hands the devices back.
FotogramaGrabado entradaDelFotograma(Juego& juego);

// The page wipe presents frames inside a playing frame, and what is held when it ends counts for
// the rest of that frame, as it always has: the walking already done stays, the jump, shot and
// pause are read again. A replay's record already holds them.
std::uint8_t entradaTrasCortinilla(Juego& juego, std::uint8_t entrada);
