// The game context: one record owned by the entry routine for the whole run, made of the parts
// each owner keeps (base/estado_*.h); there is no other mutable state. A mechanism that needs
// one part takes that part alone.
#pragma once

#include "base/estado_audio.h"
#include "base/estado_escenas.h"
#include "base/estado_intercambio.h"
#include "base/estado_menus.h"
#include "base/estado_pantalla.h"
#include "base/estado_partida.h"
#include "base/estado_progreso.h"
#include "base/estado_recursos.h"
#include "base/estado_repeticiones.h"
#include "base/estado_tiempos.h"
#include "nucleo/controles.h"

struct Juego {
    // The level being played comes first so that its player is destroyed last, after every
    // file stream: its farewell banner is the very last thing the game prints.
    PartidaEnCurso partida;
    Paquete paquete;
    ProgresoNiveles progreso;
    EstadoEscenas escenas;
    MetricasPantalla pantalla;
    RecursosJuego recursos;
    AjustesAudio audio;
    EstadoMenus menus;
    RepeticionesJuego repeticiones;
    EstadoTiempos tiempos;
    Controles controles; // the player's keys and buttons, kept in the settings file
    EstadoIntercambio intercambio;
};
