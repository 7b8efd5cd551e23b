// The pars a pack's levels have no cached value for, worked out by the level solver on a thread
// of their own, so that neither the window nor a frame waits for it. The frames take the
// results as they come; dropping the record cancels the search and waits for the thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "nucleo/formato_nivel.h"

struct NivelPorResolver {
    int indice;              // 0 to 3, the level's place in the pack
    std::uint32_t sumaNivel; // its file's CRC-32, the par's key
    Nivel nivel;
};

struct ParResuelto {
    int indice;
    std::uint32_t sumaNivel;
    int fotogramas; // SIN_PAR when the solver found no way (or a limit stopped it)
};

struct CalculoPares {
    // Starts the thread; on a system with no threads nothing is worked out.
    explicit CalculoPares(std::vector<NivelPorResolver> niveles);
    ~CalculoPares();
    CalculoPares(const CalculoPares&) = delete;
    CalculoPares& operator=(const CalculoPares&) = delete;

    // What has been worked out since the last call.
    std::vector<ParResuelto> tomar();
    // Waits for every level (the tests' way to see the end of the work).
    void esperar();
    // Right after it is made: false when the system gave no thread, so nothing will come.
    bool enMarcha() const { return hilo.joinable(); }

  private:
    std::vector<NivelPorResolver> pendientes;
    std::atomic<bool> cancelar{false};
    std::mutex cerrojo;
    std::vector<ParResuelto> resueltos; // under cerrojo
    std::thread hilo;
};
