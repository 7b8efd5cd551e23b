// Close requests, asked for once per frame: the window system's through raylib, the two signals
// by taking them from the pending set (no handler, so no state shared with one).
#include "base/cierre.h"

#include <csignal>
#include <ctime>
#include <utility>

#include "base/juego.h"
#include "raylib.h"

namespace {
sigset_t senales() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGHUP);
    return s;
}

// Takes one pending close signal, without waiting; true when there was one.
bool tomarSenal() {
    const sigset_t s = senales();
    sigset_t pendientes;
    if (sigpending(&pendientes) != 0) return false;
    if (!sigismember(&pendientes, SIGTERM) && !sigismember(&pendientes, SIGHUP)) return false;
    const timespec nada = {0, 0};
    return sigtimedwait(&s, nullptr, &nada) > 0;
}
} // namespace

SenalesDeCierre::SenalesDeCierre() {
    const sigset_t s = senales();
    pthread_sigmask(SIG_BLOCK, &s, &mascaraAnterior);
}

SenalesDeCierre::~SenalesDeCierre() {
    while (tomarSenal()) {
    }
    pthread_sigmask(SIG_SETMASK, &mascaraAnterior, nullptr);
}

void notarCierreVentana(Juego& juego) {
#if !defined(__EMSCRIPTEN__) // a page has no close request to ask for (raylib would sleep here)
    if (WindowShouldClose()) juego.cierreVentana = true;
#else
    (void)juego;
#endif
}

bool cierrePedido(Juego& juego) {
    // Both asked every time: the window's request is cleared by asking, as is a signal.
    notarCierreVentana(juego);
    const bool ventana = std::exchange(juego.cierreVentana, false);
    const bool senal = tomarSenal();
    return ventana || senal;
}
