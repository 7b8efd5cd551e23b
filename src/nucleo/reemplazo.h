// Replacing a file's whole contents so that a power cut leaves either the old bytes or the new
// ones: the progress save and the level editor both write their files this way. Every call that
// touches the disk goes through nucleo/disco.h, so tests can make any of them fail.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "nucleo/disco.h"

// What goes into the file, piece by piece (one write each).
using Trozos = std::span<const std::span<const std::uint8_t>>;

// Writes the pieces from the start of an open file, flushes them and syncs them to the disk; with
// `recortar` (a regular file) anything after them is cut off. Takes the descriptor and closes
// it. False on any failure, with errno saying why.
bool escribirEnSuSitio(int fd, Trozos trozos, bool recortar);

// Why a replace failed: at which step, with the system's errno; the message names the file.
class ErrorReemplazo : public std::runtime_error {
  public:
    // Crear: the temporary file could not be made (say, a folder that takes no new file).
    enum class Paso { Crear, Escribir, Renombrar };
    ErrorReemplazo(Paso paso, const std::string& ruta, int error);
    Paso paso;
    int error;
};

// Replaces the file at `ruta` (a symbolic link there is replaced, not followed) with the pieces.
// They go to `ruta` + ".tmp", a file of its own (one left by an earlier power cut is removed
// first), created with `modo`, or given `como` (the old file's details) with its mode and, where
// the process may, its owner; there they are flushed and synced, then renamed over `ruta`, and
// the folder is synced (a folder that cannot be synced undoes nothing). On any failure the
// temporary file is removed, `ruta` is left as it was, and ErrorReemplazo is thrown.
void reemplazarArchivo(const std::string& ruta, Trozos trozos, unsigned modo,
                       const DetallesArchivo* como = nullptr);

// The folder a path is in: "." for a bare name.
std::string carpetaDe(const std::string& ruta);
