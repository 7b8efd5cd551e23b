// Levels and runs from the network, held to the game's rules before anything is stored: a level
// read by the game's own reader within the exchange's limits, a run played again on its level
// by the game's own step to the flag, with frame times the game can produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nucleo/formato_nivel.h"

struct NivelComprobado {
    Nivel nivel;
    std::vector<std::uint8_t> bytes;
    std::string hash;       // SHA-256 of the bytes
    std::uint32_t suma = 0; // CRC-32 of the bytes, as a replay names its level
};

struct MarcaComprobada {
    std::vector<std::uint8_t> bytes;
    std::string hash;    // SHA-256 of the bytes
    double segundos = 0; // the game's clock for the run
    std::size_t fotogramas = 0;
};

// Throws Rechazo (NO_SE_SOSTIENE or DEMASIADO), the message starting with `quien` ("el nivel 2").
NivelComprobado comprobarNivel(std::span<const std::uint8_t> bytes, const std::string& quien);
// `numero`: the level number the replay must name (its place in a pack), or 0 for any.
MarcaComprobada comprobarMarca(const NivelComprobado& nivel, std::span<const std::uint8_t> bytes,
                               const std::string& quien, int numero);
