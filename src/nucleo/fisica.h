// The player's movement as pure state steps: walking, the page edges, the jump, the shot, gravity
// with landing, and the goal test. No input, sound, drawing or output here: the playing frame
// feeds them one input record a frame and plays the effects of what changed; the level solver
// and replays run the very same step.
#pragma once

#include <cstdint>

#include "nucleo/constantes.h"
#include "nucleo/punto.h"

inline constexpr Punto SALIDA_JUGADOR = {SALIDA_JUGADOR_X, SALIDA_JUGADOR_Y};

// What gravity, landing and the jump change in the player.
struct Cuerpo {
    Punto posicion = SALIDA_JUGADOR;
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
Punto entradaPagina(int nPantalla, float anchoPantalla);
// A jump starts only from the ground; true when it started.
bool despegar(Cuerpo& c, const Medidas& m);
// Gravity, the first platform landed on, walking off an edge, the floor limit.
void caer(Cuerpo& c, const Medidas& m, float dt, const Punto* plataformas, int numPlataformas);
// The player's corner strictly within reach of the flag's corner on both axes.
bool tocaMeta(Punto posicion, Punto bandera);

// Everything one playing frame's step reads and changes: the body, the page, where the player
// faces, and the bullet's start (its flight is the playing frame's, after the step).
struct EstadoPartida {
    Cuerpo cuerpo;
    int nPantalla = 1;
    int direccion = 1;
    bool balaActiva = false;
    int numBalas = 50;
    Punto posBala = {0.0f, 0.0f};
    int direccionBala = 1;
};

// What a step did that the playing frame shows or plays. Both crossings can happen in one frame
// (both keys held right at a page edge), so they are told apart here rather than guessed from
// the page before and after.
enum class Disparo { Ninguno, Bala, Vacio };
struct Sucesos {
    bool cruceIzquierda = false; // onto the page before, nPantalla already lowered
    bool cruceDerecha = false;   // onto the next page; the player now stands at its left edge
    bool salto = false;
    Disparo disparo = Disparo::Ninguno;
};

// One playing frame's movement in the frame's own order (left, right, jump, shot, gravity with
// landing) from its input record (ENTRADA_* bits; the pause bit is the frame's, not the step's).
// The goal test comes before it, on the state the previous frame left.
Sucesos avanzarFotograma(EstadoPartida& e, std::uint8_t entrada, const Punto* plataformas,
                         int numPlataformas, float anchoPantalla, float dt);
