// The grid and the hit test on a level being edited (the core's Nivel, in level units: the
// game's 1920 x 1080 reference frame), with the picture sizes they rely on and what a new level
// holds.
#pragma once

#include "base/juego.h"
#include "nucleo/fisica.h"
#include "nucleo/formato_nivel.h"

inline constexpr float ALTO_PLATAFORMA = 40.0f; // the platform picture's height
inline constexpr float ANCHO_BANDERA = 60.0f, ALTO_BANDERA = 100.0f;
inline constexpr float PASO_CUADRICULA = 10.0f;
// A new level's flag stands on the ground in the middle of page 2.
inline constexpr Punto BANDERA_NIVEL_NUEVO = {2880.0f, LIMITE_SUELO};

// A new level: no platforms, the flag on page 2.
inline Nivel nivelNuevo() {
    return {{}, BANDERA_NIVEL_NUEVO};
}

// A point on the 10-unit grid, or on whole units when the grid is off.
Vector2 ajustar(Vector2 punto, bool cuadricula);
// The topmost platform under the point (the last one drawn), or -1.
int plataformaEn(const Nivel& nivel, Vector2 punto);
