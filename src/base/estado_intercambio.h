// The level exchange in the game: the server the pack being played came from (none for the
// shipped levels and a player's own pack), the record's run a marca link races, and the thread
// that sends the pack's new bests.
#pragma once

#include <memory>
#include <optional>

#include "nucleo/enlace.h"
#include "nucleo/repeticion.h"

class EnviosEnSegundoPlano; // intercambio/cola_marcas.h

struct EstadoIntercambio {
    std::optional<Servidor> servidor;
    std::optional<Repeticion> rival; // its level is played at once, the run as its ghost
    std::shared_ptr<EnviosEnSegundoPlano> envios; // none until there is something to send
};
