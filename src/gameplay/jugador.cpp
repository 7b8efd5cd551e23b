// The player's physics: walking, jumping, gravity, landing on platforms and the floor limit.
// All of it single-precision, in the order written, driven by the frame time.
#include "gameplay/jugador.h"

#include <iostream>

#include "base/juego.h"
#include "gameplay/camara.h"

namespace {
constexpr float PASOS_POR_SEGUNDO = 40.0f;
constexpr float UNIDADES_POR_PASO = 13.0f; // 40 x 13 = 520 units per second
constexpr const char* RAYA = "\n-----------------------------------------------------------------"
                             "-------------------------------------------";
constexpr const char* DESPEDIDA = "\n---------------------------------------MENSAJE DESTRUCTOR DE "
                                  "JUGADOR----------------------------------------";
} // namespace

Jugador::~Jugador() {
    std::cout << RAYA << RAYA << RAYA << DESPEDIDA << RAYA << RAYA << RAYA << RAYA;
}

void moverJugador(Juego& juego, float dt) {
    Jugador& j = juego.jugador;
    const float paso = (dt * PASOS_POR_SEGUNDO) * UNIDADES_POR_PASO;
    if (IsKeyDown(KEY_A) || IsKeyDown(KEY_LEFT)) {
        j.posicion.x = j.posicion.x - paso;
        comprobarCruceIzquierda(juego);
        j.direccion = -1;
    }
    if (IsKeyDown(KEY_D) || IsKeyDown(KEY_RIGHT)) {
        j.posicion.x = j.posicion.x + paso;
        comprobarCruceDerecha(juego);
        j.direccion = 1;
    }
}

void saltar(Juego& juego) {
    Jugador& j = juego.jugador;
    if (IsKeyDown(KEY_SPACE) && !j.enAire) {
        j.enAire = true;
        j.enSuelo = false;
        j.velocidadY = -j.fuerzaSalto;
        if (!IsSoundPlaying(juego.sonidoSalto)) PlaySound(juego.sonidoSalto);
    }
}

void Jugador::actualizar(float dt, const Vector2* plataformas, int numPlataformas, int nPantalla) {
    if (enAire) {
        posicion.y = posicion.y + velocidadY * dt;
        velocidadY = velocidadY + gravedad * dt;
    }

    const bool estabaEnSuelo = enSuelo;
    enSuelo = false;

    if (numPlataformas > 0) {
        const float margen = ancho / 2.2f;
        for (int i = 0; i < numPlataformas; ++i) {
            const Vector2 p = plataformas[i];
            // Feet at or below the top now, at or above it one frame's motion ago, not rising.
            if (posicion.x + margen >= p.x && (p.x + ANCHO_PLATAFORMA) - margen >= posicion.x &&
                alto + posicion.y >= p.y && p.y >= (alto + posicion.y) - velocidadY * dt &&
                velocidadY >= 0) {
                posicion.y = p.y - alto;
                velocidadY = 0;
                enAire = false;
                enSuelo = true;
                break;
            }
        }
    }

    // Walked off an edge: the fall starts from rest.
    if (!enSuelo && estabaEnSuelo) enAire = true;

    if (posicion.y >= LIMITE_SUELO) {
        posicion.y = LIMITE_SUELO;
        velocidadY = 0;
        enAire = false;
        enSuelo = true;
    }

    moverBala(dt, nPantalla);
}
