// The par of a saved level, in the par cache beside the packs' progress of the game F6 starts.
#include "par.h"

#include "nucleo/pares.h"
#include "nucleo/repeticion.h"

void guardarParDeNivel(const std::optional<std::string>& progresoDelJuego,
                       const std::string& archivoNivel, Alcance alcance,
                       const std::vector<Vector2>& ruta) {
    const bool conRuta = alcance == Alcance::Alcanzable && !ruta.empty();
    if (!conRuta && alcance != Alcance::Inalcanzable) return;
    if (!progresoDelJuego) return;
    const std::string cache = archivoParesPropios(*progresoDelJuego);
    try {
        Pares pares = leerPares(cache);
        // The route holds the start and the corner after every frame.
        pares[sumaArchivo(archivoNivel)] = conRuta ? static_cast<int>(ruta.size()) - 1 : SIN_PAR;
        escribirParesPropios(cache, pares);
    } catch (const ErrorFatal&) {
        // The cache is a convenience: the game works out what it lacks.
    }
}
