// Fuzzing the level loader: any bytes as a level file give either the level they hold or the
// game's own load error with its message; never a crash, a leak, or an allocation larger than
// the file can hold (libFuzzer's -malloc_limit_mb catches that).
#include <cstdint>
#include <cstring>
#include <string>

#include "base/errores.h"
#include "base/juego.h"
#include "data/nivel.h"
#include "entorno.h"

namespace {
constexpr const char* ARCHIVO = "assets/archivonivel0.dat";
constexpr const char* ERROR_CARGAR = "Error al cargar plataformas\n";
constexpr const char* AVISO_CORTO = "Error al leer plataformas\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::escribir(ARCHIVO, datos, n);
    fuzz::errores().str("");
    Juego& j = fuzz::juego();
    j.nivelActual = NIVEL_NINGUNO;
    // A load error ends the game with the stream still open; each input is a fresh game.
    if (j.archivoNivel.is_open()) j.archivoNivel.close();

    // What the file holds: the count, then 8 bytes per platform and 8 for the flag.
    std::int32_t cuenta = 0;
    if (n >= 4) std::memcpy(&cuenta, datos, 4);
    const bool cabe = n >= 4 && cuenta >= 0 &&
                      static_cast<std::int64_t>(n) >= 12 + 8 * static_cast<std::int64_t>(cuenta);
    try {
        cargarNivel(j, 1);
    } catch (const ErrorFatal& e) {
        if (cabe) fuzz::fallo("a complete file was refused: " + std::string(e.what()));
        if (std::string(e.what()) != ERROR_CARGAR)
            fuzz::fallo("unknown message: " + std::string(e.what()));
        if (fuzz::errores().str() != AVISO_CORTO) fuzz::fallo("no warning on standard error");
        return 0;
    }
    if (!cabe) fuzz::fallo("a cut file was loaded");
    const Nivel& nivel = j.nivel;
    if (nivel.numPlataformas != cuenta) fuzz::fallo("wrong count");
    if (cuenta > 0 &&
        (nivel.plataformas == nullptr ||
         std::memcmp(nivel.plataformas.get(), datos + 4, 8 * std::size_t(cuenta)) != 0))
        fuzz::fallo("platforms differ from the file");
    if (std::memcmp(&nivel.posBandera, datos + 4 + 8 * std::size_t(cuenta), 8) != 0)
        fuzz::fallo("flag differs from the file");
    if (j.nPantalla != 1 || j.nivelActual != 1 || !j.jugando || j.enSeleccionNivel)
        fuzz::fallo("the load did not start play on page 1");
    if (!fuzz::errores().str().empty()) fuzz::fallo("output on a good load");
    return 0;
}
