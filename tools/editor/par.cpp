// The par of a saved level, in the player's par cache beside the packs' progress.
#include "par.h"

#include <filesystem>

#include "nucleo/pares.h"
#include "nucleo/reemplazo.h"
#include "nucleo/repeticion.h"
#include "nucleo/ruta.h"
#include "plataforma/carpetas.h"

void guardarParDeNivel(const std::string& archivoNivel, Alcance alcance,
                       const std::vector<Vector2>& ruta) {
    const bool conRuta = alcance == Alcance::Alcanzable && !ruta.empty();
    if (!conRuta && alcance != Alcance::Inalcanzable) return;
    const std::string datos = carpetaDatosJugador();
    if (datos.empty()) return;
    const std::string cache = datos + "/" + ARCHIVO_PARES_PROPIOS;
    try {
        Pares pares = leerPares(cache);
        // The route holds the start and the corner after every frame.
        pares[sumaArchivo(archivoNivel)] = conRuta ? static_cast<int>(ruta.size()) - 1 : SIN_PAR;
        std::error_code ignorado; // a folder that cannot be made fails the write below
        std::filesystem::create_directories(rutaDe(carpetaDe(cache)), ignorado);
        escribirPares(cache, pares);
    } catch (const ErrorFatal&) {
        // The cache is a convenience: the game works out what it lacks.
    }
}
