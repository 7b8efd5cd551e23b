// Fuzzing the level loader: any bytes as a level file give either the level they hold or the
// game's own load error with its message; never a crash, a leak, or an allocation larger than
// the file can hold (libFuzzer's -malloc_limit_mb catches that). The level tool reads the same
// bytes, and the two must agree (comparar_nivel.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "comparar_nivel.h"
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
    j.partida.nivelActual = NIVEL_NINGUNO;

    const std::span<const std::uint8_t> bytes(datos, n);
    try {
        cargarNivel(j, 1);
    } catch (const ErrorFatal& e) {
        // The game's own text first; the line naming the file follows it.
        if (!std::string_view(e.what()).starts_with(ERROR_CARGAR))
            fuzz::fallo("unknown message: " + std::string(e.what()));
        if (fuzz::errores().str() != AVISO_CORTO) fuzz::fallo("no warning on standard error");
        const std::string desacuerdo = fuzz::desacuerdoNivel(bytes, nullptr);
        if (!desacuerdo.empty()) fuzz::fallo(desacuerdo);
        return 0;
    }
    const std::string desacuerdo = fuzz::desacuerdoNivel(bytes, &j.partida.nivel);
    if (!desacuerdo.empty()) fuzz::fallo(desacuerdo);
    if (j.partida.nPantalla != 1 || j.partida.nivelActual != 1 || j.escenas.jugando)
        fuzz::fallo("the load did not put level 1 on page 1, or set a scene's flag");
    if (!fuzz::errores().str().empty()) fuzz::fallo("output on a good load");
    return 0;
}
