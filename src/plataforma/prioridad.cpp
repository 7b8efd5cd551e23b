// The calling thread's priority lowered: by its own nice value on Linux (a thread id given to
// setpriority names that thread alone), by the thread's priority on Windows.
#include "plataforma/prioridad.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void bajarPrioridadDelHilo() {
#if defined(_WIN32)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Enough for the frames to win a shared core, not so much that a busy machine starves it.
    constexpr int AMABILIDAD_FONDO = 10;
    const auto hilo = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, hilo, AMABILIDAD_FONDO); // if refused, the search runs as it is
#endif
}
