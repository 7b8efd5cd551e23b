// The edited level's file: opened through the level tool's own reader, held to the level tool's
// rule for shipping a level, and saved atomically with the previous version kept as a copy in
// the player's data folder.
#pragma once

#include <stdexcept>
#include <string>

#include "plano.h"

// A level file that exists but cannot be opened or read as a level; the message says why.
class ErrorArchivo : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The level in the file, or a new level (no platforms, the flag on page 2) if there is no file.
Nivel abrirArchivoNivel(const std::string& ruta);
// Why this level would not ship (a coordinate that is not finite, which the game would load
// but no player could play; more platforms than the count can say), for the status line;
// empty when it would.
std::string problemaParaEntregar(const Nivel& nivel);
// Writes the level: a temporary file beside it, flushed to disk, renamed over the old one, whose
// bytes are kept first as the newest copy in `copias` (copias.h; empty: no data folder). Throws
// ErrorArchivo on any failure of the level's own file, which is then left untouched. A copy that
// cannot be kept does not stop the save: the returned warning says why (empty when all went
// well).
std::string guardarArchivoNivel(const std::string& ruta, const Nivel& nivel,
                                const std::string& copias);
