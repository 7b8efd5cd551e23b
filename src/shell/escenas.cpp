// The scene machine. Each call runs one frame of the current scene; what the frame asked for
// (a flag a menu set, a close request) is applied after it, here and nowhere else. After every
// frame of every scene a close request ends the game as SALIR does.
#include "shell/escenas.h"

#include "base/cierre.h"
#include "base/juego.h"
#include "data/tiempos.h"
#include "gameplay/carrera.h"
#include "gameplay/partida.h"
#include "gameplay/registro_entrada.h"
#include "menus/pausa.h"
#include "menus/seleccion_nivel.h"
#include "menus/titulo.h"

namespace {
void cambiar(Juego& juego, Escena escena) {
    juego.escenas.escena = escena;
    if (escena == Escena::Titulo) juego.escenas.entrandoTitulo = true;
}

// SALIR or a close request: a level left half-played is recorded as far as it went.
void salir(Juego& juego) {
    terminarGrabacion(juego.repeticiones);
    juego.escenas.escena = Escena::Fin;
}

// The title's own way on, once no level select is open: ENTER starts play at once.
void seguirEnTitulo(Juego& juego) {
    if (!juego.escenas.ejecutando) {
        juego.escenas.escena = Escena::Fin;
    } else if (juego.menus.enterPulsado) {
        juego.escenas.jugando = true;
        StopSound(juego.recursos.sonidoInicio);
        empezarCarrera(juego); // the level as it is loaded, timed from here
        juego.escenas.escena = Escena::Partida;
    } else {
        juego.escenas.escena = Escena::Titulo;
    }
}

void trasTitulo(Juego& juego) {
    if (juego.escenas.salidaPedida || cierrePedido(juego)) return salir(juego);
    if (juego.escenas.enSeleccionNivel)
        juego.escenas.escena = Escena::Seleccion;
    else
        seguirEnTitulo(juego);
}

// A loaded level's frame is dropped, and neither KEY_P nor a load waits for a close request.
void trasSeleccion(Juego& juego, bool nivelCargado) {
    if (nivelCargado) {
        juego.escenas.escena = Escena::Partida;
    } else if (!juego.escenas.ejecutando) {
        juego.escenas.escena = Escena::Fin;
    } else if (cierrePedido(juego)) {
        salir(juego);
    } else if (!juego.escenas.enSeleccionNivel) {
        seguirEnTitulo(juego); // back on the title, which was never left
    }
}

void trasPartida(Juego& juego) {
    if (juego.escenas.cortinilla.activa)
        return; // the wipe's frames are the display's, not a scene's
    if (cierrePedido(juego)) return salir(juego);
    if (!juego.escenas.jugando)
        cambiar(juego, Escena::Titulo); // the flag: the title once, then the level select
    else if (juego.escenas.enPausa)
        juego.escenas.escena = Escena::Pausa;
}

void trasPausa(Juego& juego) {
    if (juego.escenas.salidaPedida || cierrePedido(juego)) return salir(juego);
    if (!juego.escenas.enPausa) juego.escenas.escena = Escena::Partida;
}
} // namespace

void empezarEscenas(Juego& juego) {
    cambiar(juego, juego.escenas.jugando ? Escena::Partida : Escena::Titulo);
}

bool fotogramaJuego(Juego& juego) {
    switch (juego.escenas.escena) {
    case Escena::Titulo:
        if (juego.escenas.entrandoTitulo) {
            entrarTitulo(juego);
            juego.escenas.entrandoTitulo = false;
        }
        fotogramaTitulo(juego);
        trasTitulo(juego);
        break;
    case Escena::Seleccion:
        trasSeleccion(juego, fotogramaSeleccion(juego));
        break;
    case Escena::Partida:
        fotogramaPartida(juego);
        if (IsKeyPressed(KEY_T)) alternarReloj(juego); // the clock, on or off, in play too
        trasPartida(juego);
        break;
    case Escena::Pausa:
        fotogramaPausa(juego);
        trasPausa(juego);
        break;
    case Escena::Fin:
        break;
    }
    return juego.escenas.escena != Escena::Fin;
}
