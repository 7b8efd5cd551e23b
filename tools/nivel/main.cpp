// The `nivel` command: compiles, dumps and checks the game's level files.
#include <iostream>
#include <string>
#include <vector>

#include "nivel_core.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ejecutarNivel(args, std::cout, std::cerr);
}
