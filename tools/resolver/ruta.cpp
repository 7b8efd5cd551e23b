// The route's positions, with the frame step and the fixed frame time the search used.
#include "ruta.h"

#include "gameplay/fisica.h"
#include "resolver.h"

std::vector<Vector2> posicionesDeRuta(const std::vector<Vector2>& plataformas,
                                      const std::vector<std::uint8_t>& entradas) {
    EstadoPartida e;
    std::vector<Vector2> posiciones = {e.cuerpo.posicion};
    posiciones.reserve(entradas.size() + 1);
    for (std::uint8_t entrada : entradas) {
        avanzarFotograma(e, entrada, plataformas.data(), static_cast<int>(plataformas.size()),
                         ANCHO_PAGINA_RESOLUTOR, DT_RESOLUTOR);
        posiciones.push_back(e.cuerpo.posicion);
    }
    return posiciones;
}
