// Fuzzing the replay reader: any bytes as a replay file are either a replay that writes back to
// exactly those bytes, every record within bounds, or refused with the game's own message; never
// a crash, a leak, another exception or an allocation the file's size does not justify.
#include <cmath>
#include <cstdint>
#include <string>

#include "nucleo/constantes.h"
#include "nucleo/repeticion.h"
#include "entorno.h"

namespace {
constexpr const char* ARCHIVO = "r.rep";

bool empiezaPor(const std::string& texto, const std::string& inicio) {
    return texto.rfind(inicio, 0) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::escribir(ARCHIVO, datos, n);
    try {
        const Repeticion r = leerRepeticion(ARCHIVO);
        if (codificarRepeticion(r) != std::vector<std::uint8_t>(datos, datos + n))
            fuzz::fallo("an accepted replay does not write back to the same bytes");
        if (r.nivel < 1 || r.nivel > NUM_NIVELES) fuzz::fallo("a level that does not exist");
        for (const FotogramaGrabado& f : r.fotogramas)
            if ((f.entrada & ~ENTRADAS_CONOCIDAS) != 0 || !std::isfinite(f.dt) || f.dt < 0.0f ||
                f.dt > MAX_DT_REPETICION)
                fuzz::fallo("a record out of bounds was accepted");
    } catch (const ErrorRepeticion& e) {
        const std::string m = e.what();
        const std::string citado = "\u00ab" + std::string(ARCHIVO) + "\u00bb";
        if (!empiezaPor(m, citado + " no es una repetici\u00f3n") &&
            !empiezaPor(m, "La repetici\u00f3n " + citado + " est\u00e1 da\u00f1ada: ") &&
            !empiezaPor(m, "La repetici\u00f3n " + citado + " es de la versi\u00f3n "))
            fuzz::fallo("unexpected message: " + m);
    }
    return 0;
}
