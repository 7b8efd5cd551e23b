// The level being played: the player character, the loaded level, the camera and page, and the
// animation. Its movement and drawing live with the gameplay code.
#pragma once

#include <string>

#include "base/cortinilla.h"
#include "nucleo/constantes.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/repeticion.h"
#include "raylib.h"

inline constexpr int NUM_FOTOGRAMAS_JUGADOR = 6;
inline constexpr int NIVEL_NINGUNO = -1;

// The game keeps raylib's points; the core has its own, the same two floats.
inline Vector2 aVector(Punto p) {
    return {p.x, p.y};
}
inline Punto aPunto(Vector2 v) {
    return {v.x, v.y};
}

// The player character: its box, jump and gravity, and its single bullet. Its movement, the
// bullet's flight and its farewell banner live with the gameplay code.
struct Jugador {
    Vector2 posicion = {0.0f, 0.0f};
    float ancho = ANCHO_JUGADOR;
    float alto = ALTO_JUGADOR;
    int direccion = 1;
    int direccionBala = 1;
    bool balaActiva = false;
    bool enAire = false;
    bool enSuelo = false;
    float fuerzaSalto = FUERZA_SALTO;
    float gravedad = GRAVEDAD;
    float velocidadY = 0.0f;
    int numBalas = 50;
    Vector2 posBala = {0.0f, 0.0f};
    bool despedida = true; // its farewell banner; off when nothing of the game ran

    Jugador() = default;
    Jugador(const Jugador&) = delete;
    Jugador& operator=(const Jugador&) = delete;
    ~Jugador();

    // The bullet's flight, once the frame's movement is done.
    void moverBala(float dt, int nPantalla);
};

struct PartidaEnCurso {
    // The player comes first so that it is destroyed last, after the progress stream, which the
    // game context keeps after this record: its farewell banner is the very last thing the game
    // prints.
    Jugador jugador;
    // The loaded platforms and flag.
    Nivel nivel;
    int nivelActual = NIVEL_NINGUNO;

    // Camera and page.
    Camera2D camara = {};
    int nPantalla = 1;

    // A step right: the wipe play waits on (the shell draws it), and the input record of the
    // playing frame it interrupted, whose step runs again once the wipe is over.
    Cortinilla cortinilla;
    FotogramaGrabado entradaCruce;
    // Play resumed with A on CONTINUAR: that press is the menu's, not a jump, until A is let go.
    bool saltoMandoRetenido = false;

    // Animation and the position read-out.
    float tiempoAnimacion = 0;
    int fotogramaActual = 1;
    float xAnterior = 0;
    std::string textoPosicion;
};
