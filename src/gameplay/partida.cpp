// The playing scene's update, in the order the whole game relies on: what the input and
// the step of a frame do is first drawn in the next one, so each update begins with the step of
// the frame last shown. The devices (or a replay) give one input record, the one pure step moves
// the game state, and the sounds, lines, wipe and pause follow from what the step did. While the
// wipe shows, each update is one of its frames, and the one after them ends the step it
// interrupted. The editor's test play runs the very same update.
#include "gameplay/partida.h"

#include "base/acciones.h"
#include "base/cierre.h"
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
// What follows the step, once it is final: the state kept, its sounds, the record and the
// bullet's flight. True when the input asked for the pause.
bool terminarFotograma(Juego& juego, const FotogramaGrabado& entrada, const EstadoPartida& despues,
                       const Sucesos& s) {
    ponerEstado(juego, despues);
    if (s.salto && !IsSoundPlaying(juego.recursos.sonidoSalto))
        PlaySound(juego.recursos.sonidoSalto);
    if (s.disparo != Disparo::Ninguno)
        PlaySound(s.disparo == Disparo::Bala ? juego.recursos.sonidoDisparo
                                             : juego.recursos.sonidoBalaVacio);
    contarFotograma(juego, entrada);
    const bool pausa = entrada.entrada & ENTRADA_PAUSA;
    if (pausa) {
        PauseSound(juego.recursos.sonidoAmbiente);
        EnableCursor();
    }
    juego.partida.jugador.moverBala(entrada.dt, juego.partida.nPantalla);
    return pausa;
}

// The frame the wipe interrupted: the same step again from the same state, with what is held
// once the wipe is over.
bool terminarCruce(Juego& juego) {
    FotogramaGrabado entrada = juego.partida.entradaCruce;
    entrada.entrada = entradaTrasCortinilla(juego, entrada.entrada);
    EstadoPartida despues = estadoDe(juego);
    despues.nPantalla = juego.partida.cortinilla.paginaAnterior;
    const Sucesos s = paso(juego, despues, entrada.entrada, entrada.dt);
    return terminarFotograma(juego, entrada, despues, s);
}

enum class TrasPaso { Seguir, Pausa, Cruce };

// The input and the step of the frame last shown: what it did shows in this one. A step right
// starts the wipe, whose first frame is this one, held `retencionMs`.
TrasPaso pasoDelFotograma(Juego& juego, int& retencionMs) {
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
        // The rest of this step waits for the wipe; the state is kept as it was before it.
        juego.partida.nPantalla = despues.nPantalla;
        empezarCruceDerecha(juego, despues.nPantalla - 1);
        juego.partida.entradaCruce = entrada;
        avanzarCruce(juego, retencionMs);
        return TrasPaso::Cruce;
    }
    return terminarFotograma(juego, entrada, despues, s) ? TrasPaso::Pausa : TrasPaso::Seguir;
}
} // namespace

Peticion actualizarPartida(Juego& juego) {
    Peticion p;
    TrasPaso tras = TrasPaso::Seguir;
    bool trasUnPaso = juego.escenas.continua;
    if (juego.partida.cortinilla.activa) {
        // The wipe's frames are the display's; the clock's key is read after each as after a
        // playing frame.
        p.alternarReloj = accionPulsada(juego.controles, Accion::Reloj);
        if (avanzarCruce(juego, p.retencionMs)) return p;
        tras = terminarCruce(juego) ? TrasPaso::Pausa : TrasPaso::Seguir;
    } else if (trasUnPaso) {
        tras = pasoDelFotograma(juego, p.retencionMs);
        // The clock, on or off, in play too.
        p.alternarReloj = accionPulsada(juego.controles, Accion::Reloj);
        if (tras == TrasPaso::Cruce) return p;
    }
    if (trasUnPaso) {
        if (cierrePedido(juego)) {
            p.pedido = Pedido::Salir;
            return p;
        }
        if (tras == TrasPaso::Pausa) {
            p.pedido = Pedido::Pausa;
            return p;
        }
    }

    HideCursor();
    if (comprobarMeta(juego)) {
        const Carrera& c = juego.tiempos.carrera;
        p.pedido = Pedido::NivelTerminado;
        p.nivel = juego.partida.nivelActual;
        p.segundos = c.segundos;
        p.recorrido = &c.recorrido;
        p.propia = c.propia;
        return p;
    }
    if (!IsSoundPlaying(juego.recursos.sonidoAmbiente)) PlaySound(juego.recursos.sonidoAmbiente);
    actualizarCamara(juego);
    elegirFotograma(juego);
    const Jugador& j = juego.partida.jugador;
    juego.partida.textoPosicion = textoPosicion(j.posicion.x, j.posicion.y);
    return p;
}
