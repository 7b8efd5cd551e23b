// Names of players and packs: the rule a name must pass; the key two names are compared by is the
// core's, which the clients share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "nucleo/nombre_intercambio.h"

// `nombre` is valid UTF-8 (the JSON reader guarantees it). Throws Rechazo naming `que`
// ("el nombre del jugador") when it is empty, too long, has a control or invisible character,
// or starts or ends with a space.
void comprobarNombre(std::string_view nombre, std::size_t maximo, const std::string& que);
