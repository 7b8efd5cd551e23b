// The player's settings, remembered between runs in a small text file in the player's
// configuration folder: one "clave valor" a line. The clock, and the player's keys where they
// differ from the defaults (nucleo/controles.h); a line of a key this game does not know is
// left out.
#pragma once

#include <string>
#include <string_view>

#include "nucleo/controles.h"
#include "nucleo/errores.h"

struct Ajustes {
    bool reloj = false; // the clock shown in play and times on the level select
    Controles controles;
};

class ErrorAjustes : public ErrorFatal {
  public:
    using ErrorFatal::ErrorFatal;
};

inline constexpr const char* ARCHIVO_AJUSTES = "ajustes.txt";

std::string codificarAjustes(const Ajustes& a);
// Throws ErrorAjustes naming the line; `nombre` is how the message calls the file.
Ajustes decodificarAjustes(std::string_view texto, const std::string& nombre);
// No file means the settings a first start has; one that cannot be read or used throws.
Ajustes leerAjustes(const std::string& ruta);
// Makes the folder when it is missing, then the game's one safe replace; throws ErrorAjustes.
void escribirAjustes(const std::string& ruta, const Ajustes& a);
