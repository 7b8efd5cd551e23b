// The name a player goes by on each exchange and the token it gave them, kept in the player's
// configuration folder (intercambio/SERVIDOR.txt, the name and the token a line each), readable
// only by the player.
#pragma once

#include <optional>
#include <string>

#include "nucleo/enlace.h"

struct Credencial {
    std::string nombre;
    std::string token; // 64 hex digits
};

inline constexpr const char* CARPETA_INTERCAMBIO = "intercambio";

std::string archivoCredencial(const std::string& carpetaConfiguracion, const Servidor& s);
// None when the player has not chosen a name there (or the file is not one of ours).
std::optional<Credencial> leerCredencial(const std::string& carpetaConfiguracion,
                                         const Servidor& s);
// Mode 0600 in a folder of mode 0700; ErrorIntercambio when it cannot be kept.
void guardarCredencial(const std::string& carpetaConfiguracion, const Servidor& s,
                       const Credencial& c);
// Asks the server for the name (POST /api/v1/jugadores) and keeps the token it gives.
Credencial registrarNombre(const std::string& carpetaConfiguracion, const Servidor& s,
                           const std::string& nombre);
