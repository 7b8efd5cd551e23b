// The route's positions, from the states the solver's own replay of it gives.
#include "nucleo/ruta_resolutor.h"

#include "nucleo/fisica.h"
#include "nucleo/resolutor.h"

std::vector<Punto> posicionesDeRuta(const std::vector<Punto>& plataformas,
                                    const std::vector<std::uint8_t>& entradas) {
    std::vector<Punto> posiciones = {EstadoPartida{}.cuerpo.posicion};
    posiciones.reserve(entradas.size() + 1);
    for (const EstadoPartida& e : estadosDeRuta(plataformas, entradas))
        posiciones.push_back(e.cuerpo.posicion);
    return posiciones;
}
