// A saved level's par for the game: the solver's verdict the editor already holds for the level
// as saved goes into the player's par cache, so the game need not work it out again when the
// pack is first played with the clock on.
#pragma once

#include <string>
#include <vector>

#include "alcance.h"

// Nothing is kept while the verdict is not known yet (Calculando, SinRespuesta, Desconocido, or a
// way with no route);
// a cache that cannot be read or written is left as it is: the game works the par out itself.
void guardarParDeNivel(const std::string& archivoNivel, Alcance alcance,
                       const std::vector<Vector2>& ruta);
