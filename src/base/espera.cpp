// The real sleep, linked into the game only. On the web the thread must not block: the sleep
// hands the browser its turn for that long (ASYNCIFY) instead.
#include "base/espera.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <chrono>
#include <thread>
#endif

void esperarMilisegundos(int ms) {
#if defined(__EMSCRIPTEN__)
    emscripten_sleep(static_cast<unsigned>(ms));
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
#endif
}
