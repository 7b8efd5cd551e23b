// Where a route found by the solver takes the player: its keys played again with the same steps,
// the player's corner after every frame. Makes no raylib call.
#pragma once

#include <cstdint>
#include <vector>

#include "raylib.h" // Vector2 only

// The player's corner at the start and after each frame of `entradas` (entradas.size() + 1
// positions), in level units: x counts from the left edge of page 1.
std::vector<Vector2> posicionesDeRuta(const std::vector<Vector2>& plataformas,
                                      const std::vector<std::uint8_t>& entradas);
