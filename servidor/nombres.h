// Names of players and packs: the rule a name must pass, and the key two names are compared by
// (ASCII and Latin-1 letters ignoring case).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `nombre` is valid UTF-8 (the JSON reader guarantees it). Throws Rechazo naming `que`
// ("el nombre del jugador") when it is empty, too long, has a control or invisible character,
// or starts or ends with a space.
void comprobarNombre(std::string_view nombre, std::size_t maximo, const std::string& que);
std::string claveDeNombre(std::string_view nombre);
