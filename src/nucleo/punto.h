// A point of the level in the game's units: platform and flag corners, the player's corner.
#pragma once

struct Punto {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Punto&) const = default; // as floats: a NaN equals nothing
};
