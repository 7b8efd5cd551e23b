// The edited level's geometry: equality for the unsaved mark, the grid and the hit test.
#include "plano.h"

#include <cmath>

namespace {
bool mismoPunto(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
} // namespace

bool operator==(const Plano& a, const Plano& b) {
    if (a.plataformas.size() != b.plataformas.size() || !mismoPunto(a.bandera, b.bandera))
        return false;
    for (std::size_t i = 0; i < a.plataformas.size(); ++i)
        if (!mismoPunto(a.plataformas[i], b.plataformas[i])) return false;
    return true;
}

Vector2 ajustar(Vector2 punto, bool cuadricula) {
    const float paso = cuadricula ? PASO_CUADRICULA : 1.0f;
    return {std::round(punto.x / paso) * paso, std::round(punto.y / paso) * paso};
}

int plataformaEn(const Plano& plano, Vector2 punto) {
    for (int i = static_cast<int>(plano.plataformas.size()) - 1; i >= 0; --i) {
        const Vector2 p = plano.plataformas[static_cast<std::size_t>(i)];
        if (punto.x >= p.x && punto.x < p.x + ANCHO_PLATAFORMA && punto.y >= p.y &&
            punto.y < p.y + ALTO_PLATAFORMA)
            return i;
    }
    return -1;
}

Nivel nivelDe(const Plano& plano) {
    Nivel nivel;
    for (Vector2 p : plano.plataformas)
        nivel.plataformas.push_back(aPunto(p));
    nivel.bandera = aPunto(plano.bandera);
    return nivel;
}
