// `nivel resolver ARCHIVO.dat`: the solver on a level file, with its route as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nivel_core.h"

// Exit statuses besides 0 (reachable) and 1 (bad file).
inline constexpr int SALIDA_INALCANZABLE = 2;
inline constexpr int SALIDA_SIN_RESPUESTA = 3;

// The keys of a route as runs, one line each: frames, then the keys held ("-" for none),
// e.g. "120 D" or "1 D+ESPACIO".
std::string describirEntradas(const std::vector<std::uint8_t>& entradas);
// The same runs read back; false on a malformed line.
bool leerEntradas(const std::string& texto, std::vector<std::uint8_t>& entradas);

extern const OrdenNivel ORDEN_RESOLVER;
