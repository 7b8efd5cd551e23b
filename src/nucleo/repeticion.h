// Replays: one level's run as an input record and a frame time per frame, and its file, a small
// versioned binary format (see the README) read and written whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nucleo/errores.h"

// A replay in memory: one level's run from its first playing frame, as the input record and the
// frame time of each frame, with the level it was played on and that level file's checksum.
struct FotogramaGrabado {
    std::uint8_t entrada = 0; // ENTRADA_* bits
    float dt = 0.0f;          // the frame time the frame ran with, in seconds
};

struct Repeticion {
    int nivel = 0;               // 1 to NUM_NIVELES
    std::uint32_t sumaNivel = 0; // CRC-32 of the level file's bytes
    std::vector<FotogramaGrabado> fotogramas;
};

// A replay file that cannot be read, written or used; the message names the file.
class ErrorRepeticion : public ErrorFatal {
  public:
    using ErrorFatal::ErrorFatal;
};

inline constexpr std::uint16_t VERSION_REPETICION = 1;
inline constexpr std::size_t CABECERA_REPETICION = 16;
inline constexpr std::size_t BYTES_POR_FOTOGRAMA = 5;
// Over four and a half hours at the game's frame rate; the file is then at most some 21 MB.
inline constexpr std::uint32_t MAX_FOTOGRAMAS_REPETICION = 1u << 22;
// A frame time over an hour is not one the game would run with.
inline constexpr float MAX_DT_REPETICION = 3600.0f;

// CRC-32 (the zlib and PNG one) of a file's bytes.
std::uint32_t sumaCrc32(std::span<const std::uint8_t> datos);
// The checksum of a whole file; throws ErrorRepeticion naming `nombre` when it cannot be read.
std::uint32_t sumaArchivo(const std::string& ruta);

std::vector<std::uint8_t> codificarRepeticion(const Repeticion& r);
// Throws ErrorRepeticion: `nombre` is how the message calls the file.
Repeticion decodificarRepeticion(std::span<const std::uint8_t> datos, const std::string& nombre);

Repeticion leerRepeticion(const std::string& ruta);
// Through the game's one safe replace (nucleo/reemplazo.h): a crash leaves the old file or the new
// one, never half of one.
void escribirRepeticion(const std::string& ruta, const Repeticion& r);
