// The ghost's steps and picture.
#include "gameplay/fantasma.h"

#include "base/juego.h"
#include "nucleo/mejores.h"

namespace {
constexpr Color COLOR_FANTASMA = {255, 255, 255, 102}; // white at 40 %: the picture shows through
// Indices into texturasJugador. The ghost has one still picture for each facing, with no walking
// cycle.
constexpr int FOTOGRAMA_DERECHA = 1, FOTOGRAMA_IZQUIERDA = 3, FOTOGRAMA_EN_AIRE = 5;
} // namespace

// Call it after empezarCarrera, which stores the level file's checksum compared here.
bool quiereFantasma(const Juego& juego) {
    return juego.tiempos.reloj &&
           marcaVigente(juego.tiempos.mejores, juego.partida.nivelActual,
                        juego.tiempos.carrera.recorrido.sumaNivel) != nullptr;
}

// A replay of another level or another level file is dropped without a word, since its steps would
// not fit these platforms.
void empezarFantasma(Juego& juego, Repeticion mejor) {
    if (mejor.nivel != juego.partida.nivelActual ||
        mejor.sumaNivel != juego.tiempos.carrera.recorrido.sumaNivel)
        return;
    auto f = std::make_shared<Fantasma>();
    f->repeticion = std::move(mejor);
    juego.tiempos.fantasma = std::move(f);
}

// Runs once for each finished live step, through contarFotograma, so the ghost stands still while
// a wipe shows.
void avanzarFantasma(Juego& juego) {
    if (!juego.tiempos.fantasma) return;
    Fantasma& f = *juego.tiempos.fantasma;
    // The same goal test the live player meets before its step.
    if (tocaMeta(f.estado.cuerpo.posicion, juego.partida.nivel.bandera) ||
        f.siguiente >= f.repeticion.fotogramas.size())
        return quitarFantasma(juego.tiempos);
    // The ghost moves by its own recorded frame time, not the live one, so that it repeats the
    // best run's path whatever the current frame rate.
    const FotogramaGrabado& r = f.repeticion.fotogramas[f.siguiente++];
    avanzarFotograma(f.estado, r.entrada, juego.partida.nivel.plataformas.data(),
                     static_cast<int>(juego.partida.nivel.plataformas.size()),
                     juego.pantalla.anchoPantalla, r.dt);
    // Tested again after the step so that a ghost that has just arrived is not drawn at the flag.
    // The reset may free what f refers to, so nothing may use f after it.
    if (tocaMeta(f.estado.cuerpo.posicion, juego.partida.nivel.bandera))
        quitarFantasma(juego.tiempos);
}

void quitarFantasma(EstadoTiempos& tiempos) {
    tiempos.fantasma.reset();
}

void dibujarFantasma(const Juego& juego) {
    if (!juego.tiempos.fantasma) return;
    const EstadoPartida& e = juego.tiempos.fantasma->estado;
    // Being in the air wins over the facing; any direction but -1 shows the right-facing picture.
    const int imagen = e.cuerpo.enAire     ? FOTOGRAMA_EN_AIRE
                       : e.direccion == -1 ? FOTOGRAMA_IZQUIERDA
                                           : FOTOGRAMA_DERECHA;
    DrawTexture(juego.recursos.texturasJugador[imagen], static_cast<int>(e.cuerpo.posicion.x),
                static_cast<int>(e.cuerpo.posicion.y), COLOR_FANTASMA);
}
