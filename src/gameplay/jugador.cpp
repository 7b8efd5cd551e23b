// The player's steps of the playing frame: the walking and jump keys, with their page crossings
// and sound, around the pure steps of gameplay/fisica; the update; the farewell banner.
#include "gameplay/jugador.h"

#include <iostream>

#include "base/juego.h"
#include "gameplay/camara.h"
#include "gameplay/fisica.h"

namespace {
constexpr const char* RAYA = "\n-----------------------------------------------------------------"
                             "-------------------------------------------";
constexpr const char* DESPEDIDA = "\n---------------------------------------MENSAJE DESTRUCTOR DE "
                                  "JUGADOR----------------------------------------";

Cuerpo cuerpoDe(const Jugador& j) {
    return {j.posicion, j.velocidadY, j.enAire, j.enSuelo};
}

Medidas medidasDe(const Jugador& j) {
    return {j.ancho, j.alto, j.fuerzaSalto, j.gravedad};
}

void ponerCuerpo(Jugador& j, const Cuerpo& c) {
    j.posicion = c.posicion;
    j.velocidadY = c.velocidadY;
    j.enAire = c.enAire;
    j.enSuelo = c.enSuelo;
}
} // namespace

Jugador::~Jugador() {
    std::cout << RAYA << RAYA << RAYA << DESPEDIDA << RAYA << RAYA << RAYA << RAYA;
}

void moverJugador(Juego& juego, float dt) {
    Jugador& j = juego.jugador;
    const float paso = pasoAndando(dt);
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
    if (!IsKeyDown(KEY_SPACE)) return;
    Cuerpo c = cuerpoDe(j);
    if (!despegar(c, medidasDe(j))) return;
    ponerCuerpo(j, c);
    if (!IsSoundPlaying(juego.sonidoSalto)) PlaySound(juego.sonidoSalto);
}

void Jugador::actualizar(float dt, const Vector2* plataformas, int numPlataformas, int nPantalla) {
    Cuerpo c = cuerpoDe(*this);
    caer(c, medidasDe(*this), dt, plataformas, numPlataformas);
    ponerCuerpo(*this, c);
    moverBala(dt, nPantalla);
}
