// The desktop game's entry.
#include <string>
#include <vector>

#include "plataforma/programa.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::unique_ptr<Programa> programa = crearPrograma();
    return correrEnEscritorio(*programa, args);
}
