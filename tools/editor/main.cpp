// plataformas-editor: draws, tries and saves the game's levels.
#include <iostream>
#include <string>
#include <vector>

#include "principal.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ejecutarEditor(args, std::cout, std::cerr);
}
