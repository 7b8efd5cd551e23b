// Where the level sits in the window: one page of the 1920 x 1080 reference frame scaled to fit
// between the help bar and the status line, scrolled sideways by `desplazamiento` level units.
#pragma once

#include <cstddef>

#include "raylib.h"

struct Nivel;

// Two rows of key help above the page, two of status below it.
inline constexpr std::size_t FILAS_AYUDA = 2, FILAS_ESTADO = 2;
inline constexpr float ALTO_FILA_AYUDA = 20.0f, ALTO_FILA_ESTADO = 22.0f;
inline constexpr float ALTO_BARRA_AYUDA = FILAS_AYUDA * ALTO_FILA_AYUDA + 4.0f;
inline constexpr float ALTO_BARRA_ESTADO = FILAS_ESTADO * ALTO_FILA_ESTADO + 6.0f;

struct Vista {
    float ancho = 0, alto = 0;      // the window, in pixels
    float escala = 1;               // pixels per level unit
    float origenX = 0, origenY = 0; // where the page's top-left corner is drawn
};

Vista calcularVista(int ancho, int alto);
// The camera that draws level units at `desplazamiento` into the page area.
Camera2D camaraEditor(const Vista& vista, float desplazamiento);
Vector2 aNivel(const Vista& vista, float desplazamiento, Vector2 pantalla);
// Whether a window pixel falls on the drawn page (not on the bars around it).
bool sobrePagina(const Vista& vista, Vector2 pantalla);

// Pages are 1-based, as in the game.
int paginaDe(float x);
int paginaActual(float desplazamiento);
// How many pages the level uses: up to the page of its rightmost platform or flag.
int paginasUsadas(const Nivel& nivel);
// Scrolling stops at the left wall and one page past the last one used, room to extend it.
float limitarDesplazamiento(const Nivel& nivel, float desplazamiento);
