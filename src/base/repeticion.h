// A replay in memory: one level's run from its first playing frame, as the input record and the
// frame time of each frame, with the level it was played on and that level file's checksum.
#pragma once

#include <cstdint>
#include <vector>

struct FotogramaGrabado {
    std::uint8_t entrada = 0; // ENTRADA_* bits
    float dt = 0.0f;          // the frame time the frame ran with, in seconds
};

struct Repeticion {
    int nivel = 0;               // 1 to NUM_NIVELES
    std::uint32_t sumaNivel = 0; // CRC-32 of the level file's bytes
    std::vector<FotogramaGrabado> fotogramas;
};
