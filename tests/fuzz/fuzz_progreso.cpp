// Fuzzing the progress reader: any bytes as the progress file leave every level open or locked
// exactly as the short-read rule says, and never crash or leak.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/juego.h"
#include "data/progreso.h"
#include "entorno.h"

namespace {
bool igual(Rectangle a, Rectangle b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// What the reader must leave after reading these bytes.
void comprobar(const Juego& j, const std::uint8_t* datos, std::size_t n) {
    // The model: one buffer, each read copies the bytes it finds over its first bytes.
    std::uint8_t buffer[4] = {0, 0, 0, 0};
    std::size_t posicion = 0;
    for (int k = 0; k < NUM_NIVELES; ++k) {
        const std::size_t leidos = posicion < n ? std::min<std::size_t>(4, n - posicion) : 0;
        if (leidos > 0) std::memcpy(buffer, datos + posicion, leidos);
        posicion += leidos;
        std::int32_t valor;
        std::memcpy(&valor, buffer, 4);
        if (j.progreso.abiertos[k] != (valor == 1)) fuzz::fallo("wrong lock state");
    }
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k)
        if (!igual(j.menus.botonesNivel[k], BOTONES_NIVEL[k]))
            fuzz::fallo("level button not built");
    if (j.progreso.archivoProgreso.is_open()) fuzz::fallo("the progress file was left open");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::escribir(ARCHIVO_PROGRESO, datos, n);
    Juego& j = fuzz::juego();
    // Read over both states, so that a lock the reader leaves as it was shows either way.
    for (bool antes : {true, false}) {
        for (bool& abierto : j.progreso.abiertos)
            abierto = antes;
        leerProgreso(j);
        comprobar(j, datos, n);
    }
    return 0;
}
