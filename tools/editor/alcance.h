// Whether the player can reach the flag: the level solver asked through one call, so that the
// rest of the editor does not depend on how the solver is built.
#pragma once

#include <atomic>
#include <vector>

#include "plano.h"

enum class Alcance {
    Calculando,   // a search is running for the level as it stands
    Alcanzable,   // the solver found a way to the flag
    Inalcanzable, // the solver searched every state the player can reach: none has the flag
    SinRespuesta, // the solver's bound stopped the search first: no way found, none ruled out
    Desconocido,  // the search was cancelled
};

// The verdict and, when the flag can be reached, the solver's route: the player's corner at the
// start and after every frame of it, in level units.
struct Hallazgo {
    Hallazgo(Alcance alcance = Alcance::Desconocido, std::vector<Vector2> ruta = {})
        : alcance(alcance), ruta(std::move(ruta)) {}
    Alcance alcance;
    std::vector<Vector2> ruta;
};

// Runs the solver on the level; gives up (Desconocido) soon after `cancelar` turns true.
// Makes no raylib call, so it may run on any thread.
Hallazgo comprobarAlcance(const Nivel& nivel, const std::atomic<bool>& cancelar);
