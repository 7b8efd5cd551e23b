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

// Level-select square k (0 to 3 a level, 4 the way back) as any frame draws it: its fill, then
// the mark that tells it without the colour (the number when open, a padlock when locked, the
// arrow), all in the square's upper half.
inline std::vector<std::string> casillaNivel(int k, bool abierto) {
    const int x = 400 + 240 * k, cx = x + 75;
    const std::string color = k == 4 ? "GRAY" : abierto ? "GREEN" : "RED";
    const auto rect = [](int a, int b, int w, int h, const std::string& c) {
        return "DrawRectangle(" + std::to_string(a) + ", " + std::to_string(b) + ", " +
               std::to_string(w) + ", " + std::to_string(h) + ", " + c + ")";
    };
    std::vector<std::string> v = {"DrawRectangleRec([" + std::to_string(x) + ", 480, 150, 150], " +
                                  color + ")"};
    if (k == 4) {
        for (int i = 0; i < 4; ++i)
            v.push_back(rect(cx - 28 + 6 * i, 517 - (4 + 6 * i), 6, 8 + 12 * i, "BLACK"));
        v.push_back(rect(cx - 4, 509, 32, 16, "BLACK"));
    } else if (abierto) {
        // The stand-in's default font measures a digit at 50 as 25 wide.
        v.push_back("DrawText(\"" + std::to_string(k + 1) + "\", " + std::to_string(cx - 12) +
                    ", 492, 50, BLACK)");
    } else {
        v.push_back(rect(cx - 14, 492, 28, 6, "BLACK"));
        v.push_back(rect(cx - 14, 492, 6, 24, "BLACK"));
        v.push_back(rect(cx + 8, 492, 6, 24, "BLACK"));
        v.push_back(rect(cx - 20, 514, 40, 30, "BLACK"));
        v.push_back(rect(cx - 3, 522, 6, 14, "RED"));
    }
    return v;
}

// The five squares with the given levels open.
inline std::vector<std::string> casillasNivel(bool a, bool b, bool c, bool d) {
    std::vector<std::string> v;
    const bool abiertos[] = {a, b, c, d, true};
    for (int k = 0; k < 5; ++k) {
        const auto casilla = casillaNivel(k, abiertos[k]);
        v.insert(v.end(), casilla.begin(), casilla.end());
    }
    return v;
}

} // namespace lugares
