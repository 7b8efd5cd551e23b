// The player's actions as the keyboard and the first gamepad give them now, through the table
// of actions (nucleo/controles.h): what the game, the menus and the key panel all read.
#pragma once

#include "nucleo/controles.h"

inline constexpr int MANDO_JUGADOR = 0; // the first gamepad

// One of the action's keys or its button held.
bool accionAbajo(const Controles& c, Accion a);
// One of its keys or its button pressed in this frame.
bool accionPulsada(const Controles& c, Accion a);
// One of its keys let go in this frame, or its button pressed: the pause acts on a key's release.
bool accionSoltada(const Controles& c, Accion a);
// The keys alone, and the button alone (false with no gamepad or no button).
bool teclaAbajo(const Controles& c, Accion a);
bool teclaSoltada(const Controles& c, Accion a);
bool botonAbajo(const Controles& c, Accion a);
bool botonPulsado(const Controles& c, Accion a);
