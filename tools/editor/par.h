// A saved level's par for the game: the solver's verdict the editor already holds for the level
// as saved goes into the par cache of the game F6 starts (the game's own rule, nucleo/pares.h),
// so that game need not work it out again when the pack is first played with the clock on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "alcance.h"

// Nothing is kept while the verdict is not known yet (Calculando, SinRespuesta, Desconocido, or a
// way with no route);
// a cache that cannot be read or written is left as it is: the game works the par out itself.
void guardarParDeNivel(const std::optional<std::string>& progresoDelJuego,
                       const std::string& archivoNivel, Alcance alcance,
                       const std::vector<Vector2>& ruta);
