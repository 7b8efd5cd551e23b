// Close signals: SIGTERM and SIGHUP end the game as SALIR does, once it asks for them after a
// frame, instead of killing it (a page has none).
#pragma once

#include <csignal>

// Holds the two signals back for the run, so they wait to be asked for: made before any thread
// starts, so every thread inherits the mask. On the way out, requests still waiting are
// dropped and the mask is put back.
class SenalesDeCierre {
  public:
    SenalesDeCierre();
    ~SenalesDeCierre();
    SenalesDeCierre(const SenalesDeCierre&) = delete;
    SenalesDeCierre& operator=(const SenalesDeCierre&) = delete;

  private:
    [[maybe_unused]] sigset_t mascaraAnterior; // none in a page
};

// Takes one waiting close signal, without waiting; true when there was one.
bool tomarSenalDeCierre();
