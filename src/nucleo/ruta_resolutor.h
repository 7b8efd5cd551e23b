// Where a route found by the solver takes the player: its keys played again with the same steps,
// the player's corner after every frame. Makes no raylib call.
#pragma once

#include <cstdint>
#include <vector>

#include "nucleo/punto.h"

// The player's corner at the start and after each frame of `entradas` (entradas.size() + 1
// positions), in level units: x counts from the left edge of page 1.
std::vector<Punto> posicionesDeRuta(const std::vector<Punto>& plataformas,
                                    const std::vector<std::uint8_t>& entradas);
