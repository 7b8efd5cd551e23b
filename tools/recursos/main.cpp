// `generar_recursos ASSETS_DIR INTERMEDIATE_DIR ICONS_DIR`: writes the game's pictures and
// sounds, and the desktop icons.
#include <iostream>
#include <string>
#include <vector>

#include "generador.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ejecutarGenerador(args, std::cout, std::cerr);
}
