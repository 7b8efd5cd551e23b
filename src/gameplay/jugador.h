// The player character: its box, jump and gravity, and its single bullet.
#pragma once

#include "raylib.h"

struct Juego;

inline constexpr float LIMITE_SUELO = 900.0f;     // the floor limit for the top of the box
inline constexpr float ANCHO_PLATAFORMA = 250.0f; // every platform tile is this wide

struct Jugador {
    Vector2 posicion = {0.0f, 0.0f};
    float ancho = 100.0f;
    float alto = 100.0f;
    int direccion = 1;
    int direccionBala = 1;
    bool balaActiva = false;
    bool enAire = false;
    bool enSuelo = false;
    float fuerzaSalto = 750.0f;
    float gravedad = 1200.0f;
    float velocidadY = 0.0f;
    int numBalas = 50;
    Vector2 posBala = {0.0f, 0.0f};

    Jugador() = default;
    Jugador(const Jugador&) = delete;
    Jugador& operator=(const Jugador&) = delete;
    ~Jugador();

    // Gravity, landing on a platform, the floor limit, then the bullet's flight.
    void actualizar(float dt, const Vector2* plataformas, int numPlataformas, int nPantalla);

  private:
    void moverBala(float dt, int nPantalla);
};

void moverJugador(Juego& juego, float dt);
void saltar(Juego& juego);
void disparar(Juego& juego);
void dibujarBala(const Jugador& jugador);
