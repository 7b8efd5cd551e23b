// The player's movement as pure state steps: walking, the page edges, the jump, gravity with
// landing, and the goal test. No input, sound, drawing or output here: the playing frame wraps
// them with its keys and effects, and the level solver runs them as they are.
#pragma once

#include <cstdint>

#include "base/juego.h"

inline constexpr float DISTANCIA_META = 50.0f; // on each axis, between the two corners
inline constexpr Vector2 SALIDA_JUGADOR = {0.0f, LIMITE_SUELO};

// What gravity, landing and the jump change in the player.
struct Cuerpo {
    Vector2 posicion = SALIDA_JUGADOR;
    float velocidadY = 0.0f;
    bool enAire = false;
    bool enSuelo = false;
};

// What they read and never change.
struct Medidas {
    float ancho = ANCHO_JUGADOR;
    float alto = ALTO_JUGADOR;
    float fuerzaSalto = FUERZA_SALTO;
    float gravedad = GRAVEDAD;
};

// How far one frame of walking goes: 520 units per second.
float pasoAndando(float dt);
// Walking left, x has gone past the left edge of page nPantalla by more than one unit
// (never from page 1).
bool cruzaBordeIzquierdo(float x, int nPantalla, float anchoPantalla);
// Walking right, x has gone past the right edge of page nPantalla.
bool cruzaBordeDerecho(float x, int nPantalla, float anchoPantalla);
// The level's only left wall, at x = 0.
float dentroDelNivel(float x);
// Where a step right puts the player on page nPantalla: its left edge, on the floor.
Vector2 entradaPagina(int nPantalla, float anchoPantalla);
// A jump starts only from the ground; true when it started.
bool despegar(Cuerpo& c, const Medidas& m);
// Gravity, the first platform landed on, walking off an edge, the floor limit.
void caer(Cuerpo& c, const Medidas& m, float dt, const Vector2* plataformas, int numPlataformas);
// The player's corner strictly within reach of the flag's corner on both axes.
bool tocaMeta(Vector2 posicion, Vector2 bandera);

// The keys of one playing frame, as bits.
inline constexpr std::uint8_t ENTRADA_IZQUIERDA = 1;
inline constexpr std::uint8_t ENTRADA_DERECHA = 2;
inline constexpr std::uint8_t ENTRADA_SALTO = 4;

// Everything that decides where play goes next, without bullet or animation.
struct EstadoPartida {
    Cuerpo cuerpo;
    int nPantalla = 1;
};

// The movement of one playing frame in the frame's own order (left block, right block, jump,
// update), with none of its effects: no wipe, sound or output. The goal test comes before it,
// on the state the previous frame left.
void avanzarFotograma(EstadoPartida& e, std::uint8_t entrada, const Vector2* plataformas,
                      int numPlataformas, float anchoPantalla, float dt);
