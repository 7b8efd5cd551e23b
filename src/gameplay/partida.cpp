// One playing frame, in the order the whole game relies on: what the input and the step of a
// frame do is first drawn in the next one. The devices (or a replay) give one input record, the
// one pure step moves the game state, and the sounds, lines, wipe and pause follow from what the
// step did. While the wipe shows, each call is one of its frames, and the call after it ends
// the frame it interrupted. The editor's test play runs the very same frame.
#include "gameplay/partida.h"

#include "base/juego.h"
#include "gameplay/camara.h"
#include "gameplay/carrera.h"
#include "nucleo/fisica.h"
#include "gameplay/meta.h"
#include "gameplay/mundo.h"
#include "gameplay/registro_entrada.h"

namespace {
// The game state the step works on, field by field as the context keeps it: `f(enJuego,
// enEstado)` on each pair, so the copies both ways name the fields once.
// A field copied as it is; the points between raylib's and the core's.
template <class T> void copiar(const T& desde, T& hasta) {
    hasta = desde;
}
void copiar(Vector2 desde, Punto& hasta) {
    hasta = aPunto(desde);
}
void copiar(Punto desde, Vector2& hasta) {
    hasta = aVector(desde);
}

template <class J, class E, class F> void emparejar(J& juego, E& e, F f) {
    auto& j = juego.partida.jugador;
    f(j.posicion, e.cuerpo.posicion);
    f(j.velocidadY, e.cuerpo.velocidadY);
    f(j.enAire, e.cuerpo.enAire);
    f(j.enSuelo, e.cuerpo.enSuelo);
    f(juego.partida.nPantalla, e.nPantalla);
    f(j.direccion, e.direccion);
    f(j.balaActiva, e.balaActiva);
    f(j.numBalas, e.numBalas);
    f(j.posBala, e.posBala);
    f(j.direccionBala, e.direccionBala);
}

EstadoPartida estadoDe(const Juego& juego) {
    EstadoPartida e;
    emparejar(juego, e, [](const auto& enJuego, auto& enEstado) { copiar(enJuego, enEstado); });
    return e;
}

void ponerEstado(Juego& juego, const EstadoPartida& e) {
    emparejar(juego, e, [](auto& enJuego, const auto& enEstado) { copiar(enEstado, enJuego); });
}

Sucesos paso(const Juego& juego, EstadoPartida& e, std::uint8_t entrada, float dt) {
    return avanzarFotograma(e, entrada, juego.partida.nivel.plataformas.data(),
                            static_cast<int>(juego.partida.nivel.plataformas.size()),
                            juego.pantalla.anchoPantalla, dt);
}
} // namespace

namespace {
// What follows the step, once it is final: the state kept, its sounds, the record, the pause,
// and the bullet's flight.
void terminarFotograma(Juego& juego, const FotogramaGrabado& entrada, const EstadoPartida& despues,
                       const Sucesos& s) {
    ponerEstado(juego, despues);
    if (s.salto && !IsSoundPlaying(juego.recursos.sonidoSalto))
        PlaySound(juego.recursos.sonidoSalto);
    if (s.disparo != Disparo::Ninguno)
        PlaySound(s.disparo == Disparo::Bala ? juego.recursos.sonidoDisparo
                                             : juego.recursos.sonidoBalaVacio);
    grabarFotograma(juego.repeticiones, entrada);
    contarFotograma(juego, entrada);
    if (entrada.entrada & ENTRADA_PAUSA) {
        PauseSound(juego.recursos.sonidoAmbiente);
        juego.escenas.enPausa = true;
        EnableCursor();
    }
    juego.partida.jugador.moverBala(entrada.dt, juego.partida.nPantalla);
}

// The frame the wipe interrupted: the same step again from the same state, with what is held
// once the wipe is over.
void terminarCruce(Juego& juego) {
    FotogramaGrabado entrada = juego.escenas.entradaCruce;
    entrada.entrada = entradaTrasCortinilla(juego, entrada.entrada);
    EstadoPartida despues = estadoDe(juego);
    despues.nPantalla = juego.escenas.cortinilla.paginaAnterior;
    const Sucesos s = paso(juego, despues, entrada.entrada, entrada.dt);
    terminarFotograma(juego, entrada, despues, s);
}
} // namespace

void fotogramaPartida(Juego& juego) {
    if (juego.escenas.cortinilla.activa) {
        if (!fotogramaCortinilla(juego)) terminarCruce(juego);
        return;
    }
    HideCursor();
    if (comprobarMeta(juego)) {
        terminarCarrera(juego);
        juego.repeticiones.repitiendo = false; // at the flag a replay hands the game back
        terminarGrabacion(juego.repeticiones);
        return;
    }
    if (!IsSoundPlaying(juego.recursos.sonidoAmbiente)) PlaySound(juego.recursos.sonidoAmbiente);
    actualizarCamara(juego);
    dibujarMundo(juego);

    // Input and the step come after the drawing: what this frame does shows in the next one.
    const FotogramaGrabado entrada = entradaDelFotograma(juego);
    juego.partida.tiempoAnimacion += entrada.dt;
    EstadoPartida despues = estadoDe(juego);
    const int paginaAntes = despues.nPantalla;
    const Sucesos s = paso(juego, despues, entrada.entrada, entrada.dt);
    if (s.cruceIzquierda) {
        juego.partida.nPantalla = paginaAntes - 1;
        mostrarCruceIzquierda(juego);
    }
    if (s.cruceDerecha) {
        // The rest of this frame waits for the wipe; the state is kept as it was before the step.
        juego.partida.nPantalla = despues.nPantalla;
        empezarCruceDerecha(juego, despues.nPantalla - 1);
        juego.escenas.entradaCruce = entrada;
        return;
    }
    terminarFotograma(juego, entrada, despues, s);
}
