// The game's executable.
#include "shell/principal.h"

int main() {
    return ejecutarJuego();
}
