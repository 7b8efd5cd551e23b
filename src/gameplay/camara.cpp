// Page crossings, the camera that follows the page, and the wipe on a step right: eight frames
// the display shows one after the other, each held a moment, the last held longer.
#include "gameplay/camara.h"

#include <iostream>

#include "base/juego.h"
#include "base/pantalla.h"

namespace {
constexpr int PAUSA_ENTRE_FOTOGRAMAS_MS = 30;
constexpr int PAUSA_FINAL_MS = 400;
constexpr int NUM_TRIANGULOS = sizeof TRIANGULOS_TRANSICION / sizeof TRIANGULOS_TRANSICION[0];

float objetivoX(const Juego& juego, int pagina) {
    return static_cast<float>(pagina) * juego.pantalla.anchoPantalla -
           juego.pantalla.anchoPantalla * 0.5f;
}

void anunciarPagina(int pagina, Vector2 objetivo) {
    std::cout << "nPantalla: " << pagina << ", camara.target: (" << objetivo.x << ", " << objetivo.y
              << ")" << std::endl;
}

Vector2 desplazado(Vector2 v, float dx) {
    return {v.x + dx, v.y};
}
} // namespace

float bordeIzquierdo(const Juego& juego) {
    return static_cast<float>(juego.partida.nPantalla - 1) * juego.pantalla.anchoPantalla;
}

void actualizarCamara(Juego& juego) {
    juego.partida.camara.target.x = objetivoX(juego, juego.partida.nPantalla);
    juego.partida.camara.target.y = juego.pantalla.mitadAlto;
}

void mostrarCruceIzquierda(Juego& juego) {
    juego.partida.camara.target.x = objetivoX(juego, juego.partida.nPantalla);
    anunciarPagina(juego.partida.nPantalla, juego.partida.camara.target);
}

void empezarCruceDerecha(Juego& juego, int nPantallaAnterior) {
    const int n = nPantallaAnterior;
    anunciarPagina(n + 1, {objetivoX(juego, n + 1), juego.partida.camara.target.y});
    PauseSound(juego.recursos.sonidoAmbiente);
    PlaySound(juego.recursos.sonidoAtravesar);
    juego.escenas.cortinilla = {true, 0, n};
}

bool fotogramaCortinilla(Juego& juego) {
    Cortinilla& c = juego.escenas.cortinilla;
    if (c.siguiente == NUM_TRIANGULOS) {
        c = {false, 0, c.paginaAnterior};
        ResumeSound(juego.recursos.sonidoAmbiente);
        return false;
    }
    // The triangles keep their reference size; only whole reference pages shift them.
    const float dx =
        static_cast<float>((c.paginaAnterior - 1) * static_cast<int>(ANCHO_REFERENCIA));
    empezarFotograma(juego);
    juego.partida.camara.target.x = objetivoX(juego, c.paginaAnterior + 1);
    BeginMode2D(juego.partida.camara);
    // Never cleared: each frame adds one triangle over what the last ones left.
    for (int t = 0; t <= c.siguiente; ++t) {
        const Triangulo& tri = TRIANGULOS_TRANSICION[t];
        DrawTriangle(desplazado(tri.a, dx), desplazado(tri.b, dx), desplazado(tri.c, dx), BLACK);
    }
    EndMode2D();
    presentarFotograma(juego);
    ++c.siguiente;
    retenerImagen(juego.escenas,
                  c.siguiente < NUM_TRIANGULOS ? PAUSA_ENTRE_FOTOGRAMAS_MS : PAUSA_FINAL_MS);
    return true;
}
