// The bullet's flight: one bullet at a time (the shot itself is part of the movement step),
// flying straight until it leaves the current page. It hits nothing.
#include <iostream>

#include "nucleo/constantes.h"
#include "base/juego.h"
#include "gameplay/jugador.h"

namespace {
constexpr float VELOCIDAD_BALA = 1000.0f;
constexpr int ANCHO_BALA = 30;
constexpr int ALTO_BALA = 5;
} // namespace

void Jugador::moverBala(float dt, int nPantalla) {
    if (!balaActiva) return;
    // A page is one reference frame wide, in the game and in the editor's test play alike.
    constexpr int ancho = static_cast<int>(ANCHO_REFERENCIA);
    // Bounds before the move: a bullet may be drawn once just past the edge before it ends.
    if (posBala.x > static_cast<float>(ancho * nPantalla) ||
        static_cast<float>(ancho * (nPantalla - 1)) > posBala.x || 0 > posBala.x) {
        balaActiva = false;
    } else {
        posBala.x = posBala.x + static_cast<float>(direccionBala) * (dt * VELOCIDAD_BALA);
    }
    std::cout << "\n BALA X: " << posBala.x << " BALA Y: " << posBala.y << " NUMBALAS: " << numBalas
              << ".";
}

void dibujarBala(const Jugador& j) {
    if (j.balaActiva)
        DrawRectangle(static_cast<int>(j.posBala.x), static_cast<int>(j.posBala.y), ANCHO_BALA,
                      ALTO_BALA, BLACK);
}
