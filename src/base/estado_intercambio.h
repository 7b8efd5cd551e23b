// The level exchange in the game: the server the pack being played came from (none for the
// shipped levels and a player's own pack), the record's run a marca link races, the thread that
// sends the pack's new bests, and each level's record on that server for the level select.
#pragma once

#include <memory>
#include <optional>

#include "nucleo/constantes.h"
#include "nucleo/enlace.h"
#include "nucleo/repeticion.h"

class EnviosEnSegundoPlano;  // intercambio/cola_marcas.h
class RecordsEnSegundoPlano; // intercambio/records.h

struct EstadoIntercambio {
    std::optional<Servidor> servidor;
    std::optional<Repeticion> rival; // its level is played at once, the run as its ghost
    std::shared_ptr<EnviosEnSegundoPlano> envios;  // none until there is something to send
    std::shared_ptr<RecordsEnSegundoPlano> tablas; // none until the clock first shows the pack
    std::optional<double> records[NUM_NIVELES];    // seconds, once each level's table has come
};
