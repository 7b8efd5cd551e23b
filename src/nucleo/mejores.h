// Personal bests: for each level of a pack, the fastest run to its flag with the checksum of
// the level file it was run on, kept beside that pack's progress with the run itself as a
// replay. A small versioned binary file, read and written whole (see the README).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nucleo/constantes.h"
#include "nucleo/errores.h"

struct MarcaNivel {
    bool hay = false;
    std::uint32_t sumaNivel = 0; // CRC-32 of the level file the run was made on
    double segundos = 0;         // the run's time, as the clock adds it
};

struct Mejores {
    MarcaNivel niveles[NUM_NIVELES];
};

// A bests file the game cannot use; the message names the file.
class ErrorMejores : public ErrorFatal {
  public:
    using ErrorFatal::ErrorFatal;
};

inline constexpr std::uint16_t VERSION_MEJORES = 1;
inline constexpr std::size_t BYTES_MARCA = 16;
inline constexpr std::size_t BYTES_MEJORES = 8 + NUM_NIVELES * BYTES_MARCA;
// A run longer than a day is no run the game would time.
inline constexpr double MAX_SEGUNDOS_MARCA = 86400.0;

std::vector<std::uint8_t> codificarMejores(const Mejores& m);
// Throws ErrorMejores: `nombre` is how the message calls the file.
Mejores decodificarMejores(std::span<const std::uint8_t> datos, const std::string& nombre);

// No file yet is no best yet; a file that cannot be read or used throws ErrorMejores.
Mejores leerMejores(const std::string& ruta);
// Through the game's one safe replace; throws ErrorMejores.
void escribirMejores(const std::string& ruta, const Mejores& m);
// A damaged file is set aside under the name the result gives (the file + ".danado"), so the
// next best starts a new one and the old bytes are still there to look at. Empty when the
// rename failed.
std::string apartarMejores(const std::string& ruta);

// The best's mark for a level as it stands now: only a best made on these very bytes counts.
const MarcaNivel* marcaVigente(const Mejores& m, int nivel, std::uint32_t sumaNivel);

// Where a pack's bests and its best runs live, from its progress file's name: the name
// without ".dat", then ".mejores" or ".mejorN.rep" (N the level, 1 to 4).
std::string archivoMejores(const std::string& progreso);
std::string archivoMejorRepeticion(const std::string& progreso, int nivel);
