// The game's executable.
#include <string>
#include <vector>

#include "shell/principal.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int estado = ejecutarJuego(args);
#if defined(__EMSCRIPTEN__)
    // In the browser the runtime outlives a main that has waited for frames, so the end is told
    // to the page here: it then shows its end or error page.
    emscripten_force_exit(estado);
#endif
    return estado;
}
