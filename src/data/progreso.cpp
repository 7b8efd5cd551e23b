// The level-progress file: four little-endian int32, 1 for an open level and -1 for a locked one.
// Read once at start-up; written once on the way out, never left half-written.
#include "data/progreso.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "base/errores.h"
#include "base/juego.h"

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

namespace {
constexpr const char* ARCHIVO_PROGRESO_TEMPORAL = "assets/infoNiveles.dat.tmp";
constexpr const char* ERROR_PROGRESO = "Error al abrir archivo niveles\n\n";
constexpr std::int32_t ABIERTO = 1;
constexpr std::int32_t CERRADO = -1;

bool mismoColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

void leerProgreso(Juego& juego) {
    juego.archivoProgreso.open(ARCHIVO_PROGRESO, std::ios::in | std::ios::binary);
    if (juego.archivoProgreso.fail()) throw ErrorFatal(ERROR_PROGRESO);
    // A short file leaves the buffer as the last read left it, so the missing
    // entries repeat it: that is how an empty file comes to lock every level.
    std::int32_t valor = 0;
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k) {
        juego.botonesNivel[k] = BOTONES_NIVEL[k];
        if (k < NUM_NIVELES) {
            juego.archivoProgreso.read(reinterpret_cast<char*>(&valor), sizeof valor);
            juego.colorNivel[k] = valor == ABIERTO ? GREEN : RED;
        }
    }
    juego.archivoProgreso.close();
}

void guardarProgreso(Juego& juego) {
    // Written beside the old file and renamed over it, so a failed write keeps the old progress.
    juego.archivoProgreso.clear();
    juego.archivoProgreso.open(ARCHIVO_PROGRESO_TEMPORAL,
                               std::ios::out | std::ios::binary | std::ios::trunc);
    if (juego.archivoProgreso.fail()) throw ErrorFatal(ERROR_PROGRESO);
    for (int k = 0; k < NUM_NIVELES; ++k) {
        std::int32_t valor = nivelAbierto(juego, k) ? ABIERTO : CERRADO;
        juego.archivoProgreso.write(reinterpret_cast<const char*>(&valor), sizeof valor);
    }
    juego.archivoProgreso.close();
    if (juego.archivoProgreso.fail() ||
        std::rename(ARCHIVO_PROGRESO_TEMPORAL, ARCHIVO_PROGRESO) != 0) {
        std::remove(ARCHIVO_PROGRESO_TEMPORAL);
        throw ErrorFatal(ERROR_PROGRESO);
    }
}

void reiniciarProgreso(Juego& juego) {
    juego.colorNivel[0] = GREEN;
    for (int k = 1; k < NUM_NIVELES; ++k)
        juego.colorNivel[k] = RED;
}

void desbloquearSiguiente(Juego& juego) {
    if (juego.nivelActual >= 1 && juego.nivelActual < NUM_NIVELES)
        juego.colorNivel[juego.nivelActual] = GREEN;
}

bool nivelAbierto(const Juego& juego, int k) {
    return mismoColor(juego.colorNivel[k], GREEN);
}
