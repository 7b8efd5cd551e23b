// The level being edited: platform corners and the flag corner in level units (the game's
// 1920 x 1080 reference frame), with the grid, the hit test and the picture sizes they rely on.
#pragma once

#include <vector>

#include "base/juego.h"
#include "nucleo/fisica.h"

inline constexpr float ALTO_PLATAFORMA = 40.0f; // the platform picture's height
inline constexpr float ANCHO_BANDERA = 60.0f, ALTO_BANDERA = 100.0f;
inline constexpr float PASO_CUADRICULA = 10.0f;
// A new level's flag stands on the ground in the middle of page 2.
inline constexpr Vector2 BANDERA_NIVEL_NUEVO = {2880.0f, LIMITE_SUELO};

struct Plano {
    std::vector<Vector2> plataformas;
    Vector2 bandera = BANDERA_NIVEL_NUEVO;
};

bool operator==(const Plano& a, const Plano& b);

// The level as the core keeps it (the file's, the solver's and the game's shape).
Nivel nivelDe(const Plano& plano);

// A point on the 10-unit grid, or on whole units when the grid is off.
Vector2 ajustar(Vector2 punto, bool cuadricula);
// The topmost platform under the point (the last one drawn), or -1.
int plataformaEn(const Plano& plano, Vector2 punto);
