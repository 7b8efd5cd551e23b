// The grid and the hit test on the edited level.
#include "plano.h"

#include <cmath>

// Snapping divides by the step, rounds and multiplies back, so with the grid on 14 becomes 10 and
// 15 becomes 20; the hit test walks the platforms from last to first.
Vector2 ajustar(Vector2 punto, bool cuadricula) {
    const float paso = cuadricula ? PASO_CUADRICULA : 1.0f;
    return {std::round(punto.x / paso) * paso, std::round(punto.y / paso) * paso};
}

int plataformaEn(const Nivel& nivel, Vector2 punto) {
    for (int i = static_cast<int>(nivel.plataformas.size()) - 1; i >= 0; --i) {
        const Punto p = nivel.plataformas[static_cast<std::size_t>(i)];
        // The right and bottom edges are excluded, so of two platforms side by side only one
        // claims the shared edge.
        if (punto.x >= p.x && punto.x < p.x + ANCHO_PLATAFORMA && punto.y >= p.y &&
            punto.y < p.y + ALTO_PLATAFORMA)
            return i;
    }
    return -1;
}
