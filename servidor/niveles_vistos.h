// The levels runs were lately sent for, kept as read and checked: a level is named by the hash of
// its bytes, so they never change, and a run sent for it needs neither the store nor the level
// reader again.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "comprobacion.h"

class NivelesVistos {
  public:
    // Nothing when the level is not among them.
    std::shared_ptr<const NivelComprobado> buscar(const std::string& hash);
    // Past MAX_NIVELES_VISTOS, the one kept longest is dropped.
    void guardar(std::shared_ptr<const NivelComprobado> nivel);

  private:
    std::mutex m_;
    std::unordered_map<std::string, std::shared_ptr<const NivelComprobado>> niveles_;
    std::deque<std::string> orden_; // oldest first
};
