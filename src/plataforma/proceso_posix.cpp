// The process's start on Linux: the arguments as they came, and the launcher has already put
// the game in the player's folder.
#include "plataforma/proceso.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

std::vector<std::string> argumentosDelProceso(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void situarJuego(std::vector<std::string>&) {}

void terminarAlInstante(int estado) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(estado);
}
