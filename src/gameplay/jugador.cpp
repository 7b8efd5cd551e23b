// The player's farewell banner, printed when the game context goes. Its movement is the pure
// step of gameplay/fisica, run by the playing frame.
#include <iostream>

#include "base/juego.h"

namespace {
constexpr const char* RAYA = "\n-----------------------------------------------------------------"
                             "-------------------------------------------";
constexpr const char* DESPEDIDA = "\n---------------------------------------MENSAJE DESTRUCTOR DE "
                                  "JUGADOR----------------------------------------";
} // namespace

Jugador::~Jugador() {
    if (!despedida) return;
    std::cout << RAYA << RAYA << RAYA << DESPEDIDA << RAYA << RAYA << RAYA << RAYA;
}
