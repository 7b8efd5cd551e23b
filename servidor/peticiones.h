// The bodies the exchange reads from the network, read whole before any work: the registration
// and the publishing JSON (its files in base64). Anything else is refused with a Rechazo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct NivelPublicado {
    std::vector<std::uint8_t> nivel;
    std::vector<std::uint8_t> marca;
};

struct Publicacion {
    std::string nombre;
    std::vector<NivelPublicado> niveles; // one to MAX_NIVELES_PAQUETE, in play order
};

// {"nombre": "…"}: the name, checked by the name rule.
std::string leerRegistro(std::string_view cuerpo);
struct Denuncia {
    std::string hash;   // of a pack, a level or a run
    std::string motivo; // why
};
// {"hash": "…", "motivo": "…"}
Denuncia leerDenuncia(std::string_view cuerpo);
// {"nombre": "…", "niveles": [{"nivel": base64, "marca": base64}, …]}; the files are not yet
// checked, only their sizes.
Publicacion leerPublicacion(std::string_view cuerpo);
