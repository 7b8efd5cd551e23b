// The `nivel` command: compiles, dumps and checks the game's level files, and solves them
// when built with the game's code.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "nivel_core.h"
#ifdef NIVEL_CON_RESOLUTOR
#include "orden_resolver.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef NIVEL_CON_RESOLUTOR
    const OrdenNivel anadidas[] = {ORDEN_RESOLVER};
    return ejecutarNivel(args, std::cout, std::cerr, anadidas);
#else
    return ejecutarNivel(args, std::cout, std::cerr);
#endif
}
