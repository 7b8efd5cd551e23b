// Fuzzing the pack reader: any bytes as a pack of one level with a name (the bytes up to the
// first 0 are nombre.txt, the rest archivonivel0.dat) give either a pack to play, with a name of
// one trimmed line, or the one refusal line; the pack is never written, and the context is left
// as start-up expects it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "data/paquete.h"
#include "entorno.h"

namespace {
std::vector<std::uint8_t> contenido(const char* ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::uint8_t* corte = std::find(datos, datos + n, std::uint8_t{0});
    const std::size_t largoNombre = static_cast<std::size_t>(corte - datos);
    const std::size_t desde = std::min(n, largoNombre + 1);
    std::filesystem::create_directories("pack");
    fuzz::escribir("pack/nombre.txt", datos, largoNombre);
    fuzz::escribir("pack/archivonivel0.dat", datos + desde, n - desde);
    const auto nombreAntes = contenido("pack/nombre.txt");
    const auto nivelAntes = contenido("pack/archivonivel0.dat");

    Juego& j = fuzz::juego();
    j.paquete = Paquete{};
    try {
        abrirPaquete(j, "pack");
        if (j.paquete.numNiveles != 1) fuzz::fallo("a pack of one with another count");
        if (!j.paquete.niveles[0].ends_with("/pack/archivonivel0.dat"))
            fuzz::fallo("the level played is not the pack's");
        const std::string& nombre = j.paquete.nombre;
        if (nombre.size() > 60) fuzz::fallo("a name over 60 bytes");
        if (nombre.find('\n') != std::string::npos) fuzz::fallo("a name of more than one line");
        if (!nombre.empty() && (std::strchr(" \t\r", nombre.front()) != nullptr ||
                                std::strchr(" \t\r", nombre.back()) != nullptr))
            fuzz::fallo("a name not trimmed");
        if (!j.paquete.progreso.starts_with(std::string(CARPETA_PROGRESO_PAQUETES) + "/"))
            fuzz::fallo("progress kept outside the player's folder");
        if (j.escenas.jugando || j.partida.nivelActual != NIVEL_NINGUNO ||
            !j.partida.nivel.plataformas.empty())
            fuzz::fallo("the level tried was left loaded");
    } catch (const ErrorFatal& e) {
        const std::string linea = e.what();
        if (!linea.starts_with("No se puede jugar ")) fuzz::fallo("a refusal of another form");
        if (linea.find('\n') != std::string::npos) fuzz::fallo("a refusal of more than one line");
    }
    if (contenido("pack/nombre.txt") != nombreAntes ||
        contenido("pack/archivonivel0.dat") != nivelAntes)
        fuzz::fallo("something in the pack was written");
    if (std::filesystem::exists("progreso")) fuzz::fallo("progress written while reading a pack");
    return 0;
}
