// The real sleep, linked into the desktop programs only (the tests link their own).
#include <chrono>
#include <thread>

#include "plataforma/espera.h"

void esperarMilisegundos(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
