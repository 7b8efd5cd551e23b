// Page crossings, the camera that follows the page, and the wipe on a step right, whose frames
// the display shows one after the other while play waits (base/cortinilla.h).
#include "gameplay/camara.h"

#include <iostream>

#include "base/juego.h"

namespace {
// The centre of a page, with pages counted from 1: at a width of 1000, page 3 spans 2000 to 3000
// and gives 3000 - 500 = 2500.
float objetivoX(const Juego& juego, int pagina) {
    return static_cast<float>(pagina) * juego.pantalla.anchoPantalla -
           juego.pantalla.anchoPantalla * 0.5f;
}

void anunciarPagina(int pagina, Vector2 objetivo) {
    std::cout << "nPantalla: " << pagina << ", camara.target: (" << objetivo.x << ", " << objetivo.y
              << ")" << std::endl;
}
} // namespace

float bordeIzquierdo(const Juego& juego) {
    return static_cast<float>(juego.partida.nPantalla - 1) * juego.pantalla.anchoPantalla;
}

// Only the camera's target is set; its other fields keep their values.
void empezarEnPrimeraPagina(PartidaEnCurso& partida, const MetricasPantalla& pantalla) {
    partida.camara.target = {pantalla.mitadAncho, pantalla.mitadAlto};
    partida.nPantalla = 1;
    partida.tiempoAnimacion = 0.0f;
    partida.fotogramaActual = 1;
    partida.xAnterior = 0.0f;
}

void actualizarCamara(Juego& juego) {
    juego.partida.camara.target.x = objetivoX(juego, juego.partida.nPantalla);
    juego.partida.camara.target.y = juego.pantalla.mitadAlto;
}

// The caller must have stored the new page in nPantalla first, since both the target and the
// printed line are taken from it.
void mostrarCruceIzquierda(Juego& juego) {
    juego.partida.camara.target.x = objetivoX(juego, juego.partida.nPantalla);
    anunciarPagina(juego.partida.nPantalla, juego.partida.camara.target);
}

// The printed target is the one the camera will have: it still shows page n here, and avanzarCruce
// moves it.
void empezarCruceDerecha(Juego& juego, int nPantallaAnterior) {
    const int n = nPantallaAnterior;
    anunciarPagina(n + 1, {objetivoX(juego, n + 1), juego.partida.camara.target.y});
    PauseSound(juego.recursos.sonidoAmbiente);
    PlaySound(juego.recursos.sonidoAtravesar);
    // The page left is kept because nPantalla already holds the new one, and terminarCruce needs
    // the old page to run the interrupted step again.
    juego.partida.cortinilla = {true, 0, n};
}

bool avanzarCruce(Juego& juego, int& retencionMs) {
    Cortinilla& c = juego.partida.cortinilla;
    if (!avanzarCortinilla(c, retencionMs)) {
        ResumeSound(juego.recursos.sonidoAmbiente);
        return false;
    }
    // Set again on each frame of the wipe, as actualizarCamara does not run until the wipe is
    // over.
    juego.partida.camara.target.x = objetivoX(juego, c.paginaAnterior + 1);
    return true;
}
