// A pack published on an exchange: each level with the run that proves it reaches the flag, sent
// as the exchange's JSON with the player's token; the answer names the pack and its page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/enlace.h"
#include "plataforma/red.h"

struct NivelAPublicar {
    std::vector<std::uint8_t> nivel;
    std::vector<std::uint8_t> marca; // a replay of that level reaching its flag
};

// {"nombre": …, "niveles": [{"nivel": BASE64, "marca": BASE64}, …]}
std::string cuerpoPublicacion(const std::string& nombre,
                              const std::vector<NivelAPublicar>& niveles);

struct PaquetePublicado {
    std::string hash;
    bool nuevo = false;
    std::string pagina; // the pack's page on the server
    std::string enlace; // its plataformas:// link
};

// ErrorIntercambio "no se pudo publicar el paquete: …" with the server's reason when refused.
PaquetePublicado publicarPaquete(const Servidor& s, const std::string& token,
                                 const std::string& nombre,
                                 const std::vector<NivelAPublicar>& niveles,
                                 const ProgresoRed& progreso = {});
