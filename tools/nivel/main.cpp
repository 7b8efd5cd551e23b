// The `nivel` command: compiles, dumps, checks and solves the game's level files, and reads the
// clock's bests and pars, and reaches the level exchange.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "nivel_core.h"
#include "orden_intercambio.h"
#include "orden_resolver.h"
#include "orden_tiempos.h"
#include "plataforma/proceso.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = argumentosDelProceso(argc, argv);
    const OrdenNivel anadidas[] = {ORDEN_RESOLVER, ORDEN_TIEMPOS,  ORDEN_PARES,
                                   ORDEN_NOMBRE,   ORDEN_PUBLICAR, ORDEN_DESCARGAR};
    return ejecutarNivel(args, std::cout, std::cerr, anadidas);
}
