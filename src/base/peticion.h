// What a scene's update asks of the shell: nothing, another scene (now, its frame then never
// shown, or once this frame is shown), a level to load, the end, or a level finished. Only the
// shell carries it out (shell/escenas.cpp); a scene changes nothing but its own state.
#pragma once

#include <optional>

#include "nucleo/controles.h"
#include "nucleo/repeticion.h"

enum class Pedido {
    Nada,
    // Once this frame is shown.
    AbrirSeleccion,  // JUGAR: the level select after this title frame
    CerrarSeleccion, // the fifth square: the title after this level-select frame
    Reanudar,        // CONTINUAR: play after this pause frame
    // Now: this scene's frame is not drawn, the next scene's frame runs in its place.
    Seleccion, // the level select the title was asked for
    Titulo,    // back on the title, which was never left
    Jugar,     // ENTER: play the level as it is loaded
    CargarNivel,
    Pausa,
    Partida, // the pause over
    NivelTerminado,
    Salir, // SALIR, KEY_P or a close request: the game ends, this frame unshown
};

struct Peticion {
    Pedido pedido = Pedido::Nada;
    int nivel = 0; // CargarNivel and NivelTerminado: 1 to 4 (NivelTerminado: or none)
    // NivelTerminado: the run's time, its records, and whether it was the player's own.
    double segundos = 0;
    const Repeticion* recorrido = nullptr;
    bool propia = false;
    // Alongside any of them, applied first, in this order.
    bool alternarReloj = false;     // T
    bool recogerPares = false;      // the level select shows the pars: keep those now worked out
    bool recogerRecords = false;    // and the exchange's records: keep those now fetched
    bool reiniciarProgreso = false; // the title's reset button
#include <optional>

    const Controles* controles = nullptr; // the key panel: the player's keys as they are now
    // A pause entry chosen: whether the gamepad's A chose it, so that play takes that press for
    // no jump until A is let go.
    std::optional<bool> saltoMandoRetenido = std::nullopt;
    // A frame of the page wipe: how long the display holds it before the next frame.
    int retencionMs = 0;
};
