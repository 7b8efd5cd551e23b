// Where things are on a 1920 x 1080 screen, for the scenarios that point and click at them,
// and the two sound groups in the order their volumes are set.
#pragma once

#include <string>
#include <vector>

#include "raylib.h"

namespace lugares {

inline constexpr Vector2 NEUTRO = {100, 100};      // over nothing on any scene
inline constexpr Vector2 SOBRE_JUGAR = {960, 540}; // inside JUGAR's area and box
inline constexpr Vector2 BOTON_NIVEL[4] = {{475, 555}, {715, 555}, {955, 555}, {1195, 555}};
inline constexpr Vector2 SOBRE_VOLUMEN = {960, 510}; // pause entries
inline constexpr Vector2 SOBRE_TECLAS = {960, 600};
inline constexpr Vector2 SOBRE_MUTE = {1170, 430}; // volume panel
inline constexpr Vector2 SOBRE_VOLVER = {960, 630};

inline const std::vector<std::string> GRUPO_AMBIENTE = {
    "assets/sonidoAmbiente.mp3", "assets/inicio.mp3", "assets/sonidoMenu.mp3"};
inline const std::vector<std::string> GRUPO_EFECTOS = {
    "assets/atravesar.wav", "assets/jump3.wav", "assets/shoot.wav", "assets/sonidoBalaVacio.mp3"};

} // namespace lugares
