// The limits on how often a player or an address may act: a bucket per key, in this process's
// memory (each server behind a proxy keeps its own).
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "limites.h"

class LimitadorRitmo {
  public:
    // Seconds to wait before `clave` may act again under `r`; 0 when it may now.
    long long espera(const std::string& clave, const Ritmo& r);
    // What was done counts.
    void gastar(const std::string& clave, const Ritmo& r);

  private:
    struct Cubo {
        double fichas = 0;
        std::chrono::steady_clock::time_point cuando;
        Ritmo ritmo; // its own, for dropping the full ones among all kinds
    };
    Cubo& cubo(const std::string& clave, const Ritmo& r);
    std::mutex m_;
    std::unordered_map<std::string, Cubo> cubos_;
};
