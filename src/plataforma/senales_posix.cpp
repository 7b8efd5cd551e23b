// Close signals taken from the pending set (no handler, so no state shared with one).
#include <csignal>
#include <ctime>

#include "plataforma/senales.h"

namespace {
// Keeps SIGTERM and SIGHUP blocked while a SenalesDeCierre lives, so they stay pending until
// tomarSenalDeCierre consumes them, one per call.
sigset_t senales() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGHUP);
    return s;
}
} // namespace

bool tomarSenalDeCierre() {
    const sigset_t s = senales();
    sigset_t pendientes;
    if (sigpending(&pendientes) != 0) return false;
    if (!sigismember(&pendientes, SIGTERM) && !sigismember(&pendientes, SIGHUP)) return false;
    const timespec nada = {0, 0};
    return sigtimedwait(&s, nullptr, &nada) > 0;
}

SenalesDeCierre::SenalesDeCierre() {
    const sigset_t s = senales();
    pthread_sigmask(SIG_BLOCK, &s, &mascaraAnterior);
}

SenalesDeCierre::~SenalesDeCierre() {
    // Both signals may be pending at once; one left over could be delivered when the mask is
    // restored and, by default, end the process.
    while (tomarSenalDeCierre()) {
    }
    pthread_sigmask(SIG_SETMASK, &mascaraAnterior, nullptr);
}

void alTerminarLaSesion(std::function<void()>) {}
