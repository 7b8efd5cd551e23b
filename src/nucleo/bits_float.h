// The bits of a float32 and back, for files and exact keys (std::bit_cast is missing from the web
// build's standard library).
#pragma once

#include <cstdint>
#include <cstring>

inline float comoFloat(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline std::uint32_t comoBits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
