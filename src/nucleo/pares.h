// Pars: the fewest frames the level solver needs to the flag of a level file, kept by that
// file's CRC-32 so that a level is solved once and an edited one again. A text file, one level
// a line: the checksum in eight hex digits, a space, the frames (-1: the solver found no way).
// The shipped levels' file is made by the build; a pack's are added to the player's own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "nucleo/errores.h"

using Pares = std::map<std::uint32_t, int>;

inline constexpr int SIN_PAR = -1;
// The solver stops at two minutes of play: no par is longer.
inline constexpr int MAX_FOTOGRAMAS_PAR = 60 * 60 * 2;

class ErrorPares : public ErrorFatal {
  public:
    using ErrorFatal::ErrorFatal;
};

// The shipped levels' pars, beside their files, and the player's own for packs.
inline constexpr const char* ARCHIVO_PARES_ENVIADOS = "assets/pares.txt";
inline constexpr const char* ARCHIVO_PARES_PROPIOS = "progreso/pares.txt";

// The player's par cache of a game whose progress files are named from `carpetaProgreso` (as
// carpetaProgresoJuego says it: "" or a folder ending in '/'): beside the packs' progress. The
// game and the editor both keep their pars there.
std::string archivoParesPropios(const std::string& carpetaProgreso);

std::string codificarPares(const Pares& p);
// Throws ErrorPares naming the line; `nombre` is how the message calls the file.
Pares decodificarPares(std::string_view texto, const std::string& nombre);
// No file is no par yet; one that cannot be read or used throws ErrorPares.
Pares leerPares(const std::string& ruta);
// Through the game's one safe replace; throws ErrorPares.
void escribirPares(const std::string& ruta, const Pares& p);
// The same, into the par cache, whose folder is made on its first write.
void escribirParesPropios(const std::string& ruta, const Pares& p);
