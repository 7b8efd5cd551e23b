// The game's executable.
#include <string>
#include <vector>

#include "shell/principal.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ejecutarJuego(args);
}
