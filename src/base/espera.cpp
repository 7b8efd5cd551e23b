// The real sleep, linked into the game only.
#include "base/espera.h"

#include <chrono>
#include <thread>

void esperarMilisegundos(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
