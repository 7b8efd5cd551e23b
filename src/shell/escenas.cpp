// The frame: input and update of the current scene, its request applied here and nowhere else,
// then the picture drawn and presented. A request that takes effect at once hands the same
// frame to the next scene, whose update runs in its place; any other leaves this frame to the
// scene that asked, and the next frame to the new one.
#include "shell/escenas.h"

#include <utility>

#include "base/cortinilla.h"
#include "base/juego.h"
#include "base/pantalla.h"
#include "data/nivel.h"
#include "data/progreso.h"
#include "data/tiempos.h"
#include "gameplay/carrera.h"
#include "gameplay/mundo.h"
#include "gameplay/partida.h"
#include "gameplay/registro_entrada.h"
#include "menus/pausa.h"
#include "menus/seleccion_nivel.h"
#include "menus/titulo.h"
#include "shell/intercambio_partida.h"
#include "shell/repeticion_partida.h"

namespace {
Peticion actualizar(Juego& juego) {
    switch (juego.escenas.escena) {
    case Escena::Titulo:
        return actualizarTitulo(juego);
    case Escena::Seleccion:
        return actualizarSeleccion(juego);
    case Escena::Partida:
        return actualizarPartida(juego);
    case Escena::Pausa:
        return actualizarPausa(juego);
    case Escena::Fin:
        break;
    }
    return {};
}

void entrarEn(Juego& juego, Escena escena) {
    juego.escenas.escena = escena;
    juego.escenas.continua = false;
    if (escena == Escena::Titulo) entrarTitulo(juego);
}

void empezarPartida(Juego& juego) {
    juego.escenas.jugando = true;
    juego.escenas.enSeleccionNivel = false;
    entrarEn(juego, Escena::Partida);
}

// The flag: the next level opened and saved, the run's best kept (and sent), a replay handing the
// game back and the recording written; then one title frame, and the level select after it.
void terminarNivel(Juego& juego, const Peticion& p) {
    juego.escenas.jugando = false;
    juego.escenas.enSeleccionNivel = true;
    desbloquearSiguiente(juego);
    if (terminarCarrera(juego)) {
        guardarMejor(juego, p.nivel);
        enviarMejor(juego, p.nivel); // a pack from an exchange: to its table, in the background
    }
    juego.repeticiones.repitiendo = false;
    terminarGrabacion(juego.repeticiones, juego.tiempos.carrera.recorrido);
    entrarEn(juego, Escena::Titulo);
}

// True when the request hands this frame to another scene.
bool aplicar(Juego& juego, const Peticion& p) {
    if (p.alternarReloj) alternarReloj(juego);
    if (p.recogerPares) recogerPares(juego.tiempos);
    if (p.recogerRecords) recogerRecords(juego);
    if (p.reiniciarProgreso) reiniciarProgreso(juego);
    if (p.controles) cambiarControles(juego, *p.controles);
    if (p.saltoMandoRetenido) juego.partida.saltoMandoRetenido = *p.saltoMandoRetenido;
    if (p.retencionMs != 0) retenerImagen(juego.escenas, p.retencionMs);
    switch (p.pedido) {
    case Pedido::Nada:
        return false;
    case Pedido::AbrirSeleccion:
        juego.escenas.enSeleccionNivel = true;
        return false;
    case Pedido::CerrarSeleccion:
        juego.escenas.enSeleccionNivel = false;
        return false;
    case Pedido::Reanudar:
        juego.escenas.enPausa = false;
        return false;
    case Pedido::Seleccion:
        entrarEn(juego, Escena::Seleccion);
        return true;
    case Pedido::Titulo:
        // Back on the title, which was never left: its state stays as the level select found it.
        juego.escenas.escena = Escena::Titulo;
        juego.escenas.continua = false;
        return true;
    case Pedido::Jugar:
        StopSound(juego.recursos.sonidoInicio);
        empezarNivel(juego); // the level as it is loaded, timed from here
        empezarPartida(juego);
        return true;
    case Pedido::CargarNivel:
        cargarNivel(juego, p.nivel);
        empezarGrabacion(juego.repeticiones);
        empezarNivel(juego);
        empezarPartida(juego);
        return true;
    case Pedido::Pausa:
        juego.escenas.enPausa = true;
        entrarEn(juego, Escena::Pausa);
        return true;
    case Pedido::Partida:
        juego.escenas.enPausa = false;
        entrarEn(juego, Escena::Partida);
        return true;
    case Pedido::NivelTerminado:
        terminarNivel(juego, p);
        return true;
    case Pedido::Salir:
        // A level left half-played is recorded as far as it went.
        terminarGrabacion(juego.repeticiones, juego.tiempos.carrera.recorrido);
        juego.escenas.ejecutando = false;
        juego.escenas.escena = Escena::Fin;
        return true;
    }
    return false;
}

void dibujar(const Juego& juego, Escena escena) {
    switch (escena) {
    case Escena::Titulo:
        return dibujarTitulo(juego);
    case Escena::Seleccion:
        return dibujarSeleccion(juego);
    case Escena::Partida:
        // A step right: the wipe's frames over the last picture, in place of play.
        if (juego.partida.cortinilla.activa)
            return dibujarCortinilla(juego.partida.cortinilla, juego.partida.camara);
        return dibujarMundo(juego);
    case Escena::Pausa:
        // Over the frozen picture, never cleared: the layer builds up frame by frame.
        dibujarCapaPausa(juego.menus.capaPausa);
        return dibujarPausa(juego);
    case Escena::Fin:
        return;
    }
}
} // namespace

void empezarEscenas(Juego& juego) {
    entrarEn(juego, juego.escenas.jugando ? Escena::Partida : Escena::Titulo);
}

bool fotogramaJuego(Juego& juego) {
    // T turns the clock over once a frame, however many scenes' updates the frame runs: each
    // reads the same press.
    bool relojAlternado = false;
    for (;;) {
        Peticion p = actualizar(juego);
        p.alternarReloj = p.alternarReloj && !std::exchange(relojAlternado, true);
        if (!aplicar(juego, p)) break;
        if (juego.escenas.escena == Escena::Fin) return false;
    }
    empezarFotograma(juego);
    dibujar(juego, juego.escenas.escena);
    presentarFotograma(juego);
    juego.escenas.continua = true;
    return true;
}
