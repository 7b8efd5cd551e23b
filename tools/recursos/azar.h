// A tiny seeded random source: the same numbers on every machine and library, unlike
// the standard distributions, so regenerated files come out identical.
#pragma once

#include <cstdint>

class Azar {
  public:
    explicit Azar(std::uint32_t semilla) : estado_(semilla ? semilla : 1u) {}

    std::uint32_t siguiente() {
        // xorshift32
        estado_ ^= estado_ << 13;
        estado_ ^= estado_ >> 17;
        estado_ ^= estado_ << 5;
        return estado_;
    }
    // Whole number in [desde, hasta].
    int entero(int desde, int hasta) {
        return desde +
               static_cast<int>(siguiente() % static_cast<std::uint32_t>(hasta - desde + 1));
    }
    // In [-1, 1).
    float simetrico() { return static_cast<float>(siguiente() >> 8) / 8388608.0f - 1.0f; }

  private:
    std::uint32_t estado_;
};
