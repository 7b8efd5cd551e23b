// The route's positions, from the states the solver's own replay of it gives.
#include "ruta.h"

#include "gameplay/fisica.h"
#include "resolver.h"

std::vector<Vector2> posicionesDeRuta(const std::vector<Vector2>& plataformas,
                                      const std::vector<std::uint8_t>& entradas) {
    std::vector<Vector2> posiciones = {EstadoPartida{}.cuerpo.posicion};
    posiciones.reserve(entradas.size() + 1);
    for (const EstadoPartida& e : estadosDeRuta(plataformas, entradas))
        posiciones.push_back(e.cuerpo.posicion);
    return posiciones;
}
