// The level loader: the file's bytes through the one level decoder, taken by the game's rule
// (nucleo/formato_nivel.h), kept as it decodes.
#include "data/nivel.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "nucleo/ruta.h"

namespace {
// paquete.cpp tells a file that cannot be opened from a damaged one by finding this text at the
// start of the exception, and holds its own copy: change both together.
constexpr const char* ERROR_ABRIR = "ERROR AL ABRIR ARCHIVO";
constexpr const char* ERROR_CARGAR = "Error al cargar plataformas\n";

[[noreturn]] void archivoCorto(const std::string& ruta) {
    std::cerr << "Error al leer plataformas" << std::endl;
    std::error_code ignorado;
    // With the error_code overload, a failed lookup of the working folder does not throw in place
    // of the ErrorFatal below.
    const auto completa = std::filesystem::absolute(rutaDe(ruta), ignorado).lexically_normal();
    throw ErrorFatal(std::string(ERROR_CARGAR) + "El archivo de nivel " + completa.string() +
                     " está cortado o dañado\n");
}

} // namespace

const std::string& archivoNivel(const Paquete& paquete, int n) {
    return paquete.niveles[n - 1];
}

// `nivel` is assigned only on success, so a refused file leaves the caller's level as it was.
bool leerArchivoNivel(const std::string& ruta, Nivel& nivel, int& error) {
    std::ifstream archivo(rutaDe(ruta), std::ios::in | std::ios::binary);
    if (archivo.fail()) {
        // Taken at once, before another call can change errno.
        error = errno;
        return false;
    }
    error = 0;
    const std::vector<std::uint8_t> datos((std::istreambuf_iterator<char>(archivo)),
                                          std::istreambuf_iterator<char>());
    const NivelDecodificado d = decodificarNivel(datos);
    if (archivo.bad() || !loCargaElJuego(d)) return false;
    nivel = d.nivel;
    return true;
}

void cargarNivel(Juego& juego, int n) {
    juego.partida.nPantalla = 1;
    Nivel& nivel = juego.partida.nivel;
    // Cleared before the read: after a failed load the level is empty while nivelActual still has
    // its former number.
    nivel = {};

    const std::string& ruta = archivoNivel(juego.paquete, n);
    int error = 0;
    if (!leerArchivoNivel(ruta, nivel, error)) {
        if (error != 0)
            throw ErrorFatal(std::string(ERROR_ABRIR) + "\n" +
                             lineaArchivo("No se puede abrir", ruta, error));
        archivoCorto(ruta);
    }

    // Reached only once the level has loaded, so a failed load leaves the title music alone.
    if (IsSoundPlaying(juego.recursos.sonidoInicio)) StopSound(juego.recursos.sonidoInicio);
    juego.partida.nivelActual = n;
}
