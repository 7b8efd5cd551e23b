// The level file's format, stated once: an int32 platform count, then one float32 pair per
// platform corner and one for the flag corner, all little-endian. One decoder reads it; the
// game's rule for accepting a file is read off what it finds (the level tool adds its own
// stricter rule on top). Makes no raylib call, so the tools take it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "nucleo/punto.h"

struct Nivel {
    std::vector<Punto> plataformas; // top-left corners
    Punto bandera;                  // top-left corner of the goal flag
    bool operator==(const Nivel&) const = default;
};

inline constexpr std::size_t BYTES_CUENTA = 4;
inline constexpr std::size_t BYTES_PUNTO = 8;

// How far a file's bytes go towards a level.
enum class FormaNivel {
    Vacio,          // not one byte
    SinCuenta,      // fewer bytes than the count takes
    CuentaNegativa, // a count below zero
    Cortado,        // fewer bytes than the count asks for
    Completo,       // exactly the bytes the count asks for
    ConCola,        // those and more after the flag
};

struct NivelDecodificado {
    FormaNivel forma = FormaNivel::Vacio;
    std::int32_t cuenta = 0;    // as stored, once there is one
    std::uint64_t esperado = 0; // the bytes the count asks for (from Cortado on)
    std::size_t tamano = 0;     // the bytes there are
    Nivel nivel;                // the points, when the file holds them all
    std::size_t sobrantes() const { return forma == FormaNivel::ConCola ? tamano - esperado : 0; }
};

// Never allocates more than the bytes can hold: a count too big for them is a cut file.
NivelDecodificado decodificarNivel(std::span<const std::uint8_t> datos);
std::vector<std::uint8_t> codificar(const Nivel& nivel);

// Where in the file a point starts: platform i (from 0), or the flag after `cuenta` platforms.
inline constexpr std::uint64_t bytePlataforma(std::uint64_t i) {
    return BYTES_CUENTA + BYTES_PUNTO * i;
}

// The game's rule: a count that is not negative and a file that holds that many platforms and
// the flag. What follows the flag is never read, and the values are taken as they come, finite
// or not.
inline bool loCargaElJuego(const NivelDecodificado& d) {
    return d.forma == FormaNivel::Completo || d.forma == FormaNivel::ConCola;
}
