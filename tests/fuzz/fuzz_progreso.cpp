// Fuzzing the progress reader: any bytes as the progress file leave every level open (GREEN) or
// locked (RED) exactly as the short-read rule says, and never crash or leak.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/juego.h"
#include "data/progreso.h"
#include "entorno.h"

namespace {
bool igual(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool igual(Rectangle a, Rectangle b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::escribir(ARCHIVO_PROGRESO, datos, n);
    Juego& j = fuzz::juego();
    for (Color& c : j.colorNivel)
        c = BLANK;
    leerProgreso(j);

    // The model: one buffer, each read copies the bytes it finds over its first bytes.
    std::uint8_t buffer[4] = {0, 0, 0, 0};
    std::size_t posicion = 0;
    for (int k = 0; k < NUM_NIVELES; ++k) {
        const std::size_t leidos = posicion < n ? std::min<std::size_t>(4, n - posicion) : 0;
        if (leidos > 0) std::memcpy(buffer, datos + posicion, leidos);
        posicion += leidos;
        std::int32_t valor;
        std::memcpy(&valor, buffer, 4);
        if (!igual(j.colorNivel[k], valor == 1 ? GREEN : RED)) fuzz::fallo("wrong lock state");
    }
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k)
        if (!igual(j.botonesNivel[k], BOTONES_NIVEL[k])) fuzz::fallo("level button not built");
    if (j.archivoProgreso.is_open()) fuzz::fallo("the progress file was left open");
    return 0;
}
