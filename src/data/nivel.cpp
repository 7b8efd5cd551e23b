// The level loader: an int32 platform count, the platform corners and the flag corner,
// all little-endian float32 pairs straight into raylib's Vector2 layout.
#include "data/nivel.h"

#include <cstdint>
#include <iostream>

#include "base/errores.h"
#include "base/juego.h"

static_assert(sizeof(Vector2) == 8, "a platform record is two float32");

namespace {
constexpr const char* ARCHIVOS_NIVEL[NUM_NIVELES] = {
    "assets/archivonivel0.dat",
    "assets/archivonivel1.dat",
    "assets/archivonivel2.dat",
    "assets/archivonivel3.dat",
};
constexpr const char* ERROR_ABRIR = "ERROR AL ABRIR ARCHIVO";
constexpr const char* ERROR_CARGAR = "Error al cargar plataformas\n";

[[noreturn]] void archivoCorto() {
    std::cerr << "Error al leer plataformas" << std::endl;
    throw ErrorFatal(ERROR_CARGAR);
}

// How many platform records the rest of the file can hold after the count and before the flag.
std::int64_t plataformasQueCaben(std::ifstream& archivo) {
    const auto inicio = archivo.tellg();
    archivo.seekg(0, std::ios::end);
    const std::int64_t resto = static_cast<std::int64_t>(archivo.tellg() - inicio);
    archivo.seekg(inicio);
    // Signed all the way: a file too short for the flag holds no platform at all.
    constexpr auto registro = static_cast<std::int64_t>(sizeof(Vector2));
    return resto < registro ? 0 : (resto - registro) / registro;
}
} // namespace

const char* archivoNivel(int n) {
    return ARCHIVOS_NIVEL[n - 1];
}

void cargarNivel(Juego& juego, int n) {
    juego.nPantalla = 1;
    Nivel& nivel = juego.nivel;
    nivel.plataformas.reset();

    std::ifstream& archivo = juego.archivoNivel;
    archivo.clear();
    archivo.open(ARCHIVOS_NIVEL[n - 1], std::ios::in | std::ios::binary);
    if (archivo.fail()) throw ErrorFatal(ERROR_ABRIR);

    std::int32_t cuenta = 0;
    archivo.read(reinterpret_cast<char*>(&cuenta), sizeof cuenta);
    nivel.numPlataformas = cuenta;
    // A count the file cannot hold is a cut or damaged file: refuse it before allocating.
    if (archivo.fail() || cuenta < 0 || cuenta > plataformasQueCaben(archivo)) archivoCorto();

    nivel.plataformas = std::make_unique<Vector2[]>(static_cast<std::size_t>(cuenta));
    for (std::int32_t i = 0; i < cuenta; ++i)
        archivo.read(reinterpret_cast<char*>(&nivel.plataformas[i]), sizeof(Vector2));
    archivo.read(reinterpret_cast<char*>(&nivel.posBandera), sizeof(Vector2));
    if (archivo.fail()) archivoCorto();
    archivo.close();

    juego.jugando = true;
    juego.enSeleccionNivel = false;
    if (IsSoundPlaying(juego.sonidoInicio)) StopSound(juego.sonidoInicio);
    juego.nivelActual = n;
}
