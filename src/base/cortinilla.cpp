// The page wipe's frames and the pause's layer, as the display builds them up frame by frame.
#include "base/cortinilla.h"

namespace {
constexpr int PAUSA_ENTRE_FOTOGRAMAS_MS = 30;
constexpr int PAUSA_FINAL_MS = 400;
constexpr int NUM_TRIANGULOS = sizeof TRIANGULOS_TRANSICION / sizeof TRIANGULOS_TRANSICION[0];
constexpr Color COLOR_CAPA = {0, 0, 0, 3};

Vector2 desplazado(Vector2 v, float dx) {
    return {v.x + dx, v.y};
}
} // namespace

bool avanzarCortinilla(Cortinilla& c, int& retencionMs) {
    if (c.siguiente == NUM_TRIANGULOS) {
        c = {false, 0, c.paginaAnterior};
        return false;
    }
    ++c.siguiente;
    retencionMs = c.siguiente < NUM_TRIANGULOS ? PAUSA_ENTRE_FOTOGRAMAS_MS : PAUSA_FINAL_MS;
    return true;
}

void dibujarCortinilla(const Cortinilla& c, const Camera2D& camara) {
    // The triangles keep their reference size; only whole reference pages shift them.
    const float dx =
        static_cast<float>((c.paginaAnterior - 1) * static_cast<int>(ANCHO_REFERENCIA));
    BeginMode2D(camara);
    for (int t = 0; t < c.siguiente; ++t) {
        const Triangulo& tri = TRIANGULOS_TRANSICION[t];
        DrawTriangle(desplazado(tri.a, dx), desplazado(tri.b, dx), desplazado(tri.c, dx), BLACK);
    }
    EndMode2D();
}

void dibujarCapaPausa(Rectangle capa) {
    DrawRectangleRec(capa, COLOR_CAPA);
}
