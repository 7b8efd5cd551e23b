// The level exchange in the game: the server the pack being played came from (none for the
// shipped levels and a player's own pack), and the thread that sends its new bests.
#pragma once

#include <memory>
#include <optional>

#include "nucleo/enlace.h"

class EnviosEnSegundoPlano; // intercambio/cola_marcas.h

struct EstadoIntercambio {
    std::optional<Servidor> servidor;
    std::shared_ptr<EnviosEnSegundoPlano> envios; // none until there is something to send
};
