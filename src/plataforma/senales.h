// Close requests from the system: on Linux SIGTERM and SIGHUP, on Windows the console's close,
// Ctrl+C and the session's end. They end the game as SALIR does, once it asks for them after a
// frame, instead of killing it (a page has none).
#pragma once

#include <csignal>
#include <functional>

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
#if !defined(_WIN32)
    [[maybe_unused]] sigset_t mascaraAnterior; // none in a page
#endif
};

// Takes one waiting close signal, without waiting; true when there was one.
bool tomarSenalDeCierre();

// What must reach the disk when the system ends the session while the game runs: Windows ends
// the process as soon as the window has answered, with no frame left to take the request in,
// so the process ends right after it, with status 0. Elsewhere the request waits for the next
// frame, so this is never called. nullptr forgets it.
void alTerminarLaSesion(std::function<void()> guardar);
