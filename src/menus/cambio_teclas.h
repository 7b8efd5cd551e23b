// The key panel's page for changing keys: every action with its two keys and its gamepad
// button; a press on one of them waits for the new key or button, RESTABLECER brings back the
// defaults and VOLVER the key list. The new table is asked of the shell, which keeps it.
#pragma once

#include "base/estado_menus.h"
#include "base/peticion.h"

struct Juego;

// From the key list: the page opens waiting for the first key of that action.
void abrirCambioTeclas(EstadoMenus& menus, Accion a);
// One pause frame's input: the key or button waited for (ESC cancels, and so does B while a key
// is waited for), then the page's presses. A change comes back as the table to keep.
Peticion actualizarCambioTeclas(Juego& juego);
// The page with the player's table as it stands.
void dibujarCambioTeclas(const Juego& juego);
