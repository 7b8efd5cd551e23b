// plataformas-editor: draws, tries and saves the game's levels.
#include <iostream>
#include <string>
#include <vector>

#include "plataforma/proceso.h"
#include "principal.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = argumentosDelProceso(argc, argv);
    return ejecutarEditor(args, std::cout, std::cerr);
}
