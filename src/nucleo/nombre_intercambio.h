// What the exchange's server and its clients must compute alike: the key two names are compared
// by (ASCII and Latin-1 letters ignoring case) and the text a pack's SHA-256 is taken of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// `nombre` is valid UTF-8; only ASCII capitals and Latin-1's (U+00C0 to U+00DE but the
// multiplication sign) change.
std::string claveDeNombre(std::string_view nombre);
// A pack is named by its author's key, its name and its levels' hashes, in play order.
std::string identidadPaquete(std::string_view claveAutor, std::string_view nombre,
                             const std::vector<std::string>& hashesNiveles);
