// One request to an exchange's HTTP interface and its answer read: JSON when it is 2xx, the
// server's own {"error": …} text or the failure otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/enlace.h"
#include "nucleo/json.h"
#include "plataforma/red.h"

// The request to `camino` ("/api/v1/…") on that server.
PeticionRed peticionA(const Servidor& servidor, const std::string& camino);
// Why an answer is no success: the failure's words, or the server's error, or its status.
std::string motivoRespuesta(const Servidor& servidor, const RespuestaRed& r);
// A 2xx answer's body as JSON; ErrorIntercambio with `que` ("no se pudo …") and the reason
// otherwise.
ValorJson jsonDeRespuesta(const Servidor& servidor, const RespuestaRed& r, const std::string& que);
// A 2xx answer's bytes; ErrorIntercambio otherwise.
std::vector<std::uint8_t> bytesDeRespuesta(const Servidor& servidor, const RespuestaRed& r,
                                           const std::string& que);
