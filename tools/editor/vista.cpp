// The editor's window geometry: page scaling, pixels to level units, and the page count.
#include "vista.h"

#include <algorithm>
#include <cmath>

#include "gameplay/camara.h"
#include "plano.h"

// Fits the level page into the window and converts between window pixels, level units and page
// numbers. The scale and origin computed here feed the camera, the pixel conversion and the page
// hit test, so drawing and pointing agree as long as they are given the same Vista and scroll. The
// page functions need only level units, and the scroll limit rests on their count.
Vista calcularVista(int ancho, int alto) {
    Vista v;
    v.ancho = static_cast<float>(ancho);
    v.alto = static_cast<float>(alto);
    const float disponible = std::max(1.0f, v.alto - ALTO_BARRA_AYUDA - ALTO_BARRA_ESTADO);
    v.escala = std::max(0.01f, std::min(v.ancho / ANCHO_REFERENCIA, disponible / ALTO_REFERENCIA));
    v.origenX = (v.ancho - ANCHO_REFERENCIA * v.escala) * 0.5f;
    v.origenY = ALTO_BARRA_AYUDA + (disponible - ALTO_REFERENCIA * v.escala) * 0.5f;
    return v;
}

Camera2D camaraEditor(const Vista& vista, float desplazamiento) {
    Camera2D c{};
    c.offset = {vista.origenX, vista.origenY};
    c.target = {desplazamiento, 0.0f};
    c.rotation = 0.0f;
    c.zoom = vista.escala;
    return c;
}

Vector2 aNivel(const Vista& vista, float desplazamiento, Vector2 pantalla) {
    return {desplazamiento + (pantalla.x - vista.origenX) / vista.escala,
            (pantalla.y - vista.origenY) / vista.escala};
}

bool sobrePagina(const Vista& vista, Vector2 pantalla) {
    return pantalla.x >= vista.origenX &&
           pantalla.x < vista.origenX + ANCHO_REFERENCIA * vista.escala &&
           pantalla.y >= vista.origenY &&
           pantalla.y < vista.origenY + ALTO_REFERENCIA * vista.escala;
}

int paginaDe(float x) {
    // A far-away (or damaged) coordinate still gives a page number that fits in an int.
    constexpr float LIMITE_PAGINAS = 1.0e6f;
    const float pagina = std::floor(x / ANCHO_REFERENCIA);
    // Negated so that NaN, for which the comparison is false, also ends here instead of reaching
    // the cast to int.
    if (!(pagina > -LIMITE_PAGINAS)) return static_cast<int>(-LIMITE_PAGINAS) + 1;
    return static_cast<int>(std::min(pagina, LIMITE_PAGINAS)) + 1;
}

int paginaActual(float desplazamiento) {
    // Judged at the middle of the view: with pages 1920 wide, a scroll of 960 already counts as
    // page 2.
    return paginaDe(desplazamiento + ANCHO_REFERENCIA * 0.5f);
}

int paginasUsadas(const Nivel& nivel) {
    int n = std::max(1, paginaDe(nivel.bandera.x));
    for (const Punto& p : nivel.plataformas)
        n = std::max(n, paginaDe(p.x));
    return n;
}

float limitarDesplazamiento(const Nivel& nivel, float desplazamiento) {
    // With 3 pages used, this is the left edge of page 4, one blank page.
    const float maximo = static_cast<float>(paginasUsadas(nivel)) * ANCHO_REFERENCIA;
    return std::clamp(desplazamiento, 0.0f, maximo);
}
