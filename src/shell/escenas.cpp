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
    juego.escena = escena;
    if (escena == Escena::Titulo) juego.entrandoTitulo = true;
}

// SALIR or a close request: a level left half-played is recorded as far as it went.
void salir(Juego& juego) {
    terminarGrabacion(juego);
    juego.escena = Escena::Fin;
}

// The title's own way on, once no level select is open: ENTER starts play at once.
void seguirEnTitulo(Juego& juego) {
    if (!juego.ejecutando) {
        juego.escena = Escena::Fin;
    } else if (juego.enterPulsado) {
        juego.jugando = true;
        StopSound(juego.sonidoInicio);
        empezarCarrera(juego); // the level as it is loaded, timed from here
        juego.escena = Escena::Partida;
    } else {
        juego.escena = Escena::Titulo;
    }
}

void trasTitulo(Juego& juego) {
    if (juego.salidaPedida || cierrePedido(juego)) return salir(juego);
    if (juego.enSeleccionNivel)
        juego.escena = Escena::Seleccion;
    else
        seguirEnTitulo(juego);
}

// A loaded level's frame is dropped, and neither KEY_P nor a load waits for a close request.
void trasSeleccion(Juego& juego, bool nivelCargado) {
    if (nivelCargado) {
        juego.escena = Escena::Partida;
    } else if (!juego.ejecutando) {
        juego.escena = Escena::Fin;
    } else if (cierrePedido(juego)) {
        salir(juego);
    } else if (!juego.enSeleccionNivel) {
        seguirEnTitulo(juego); // back on the title, which was never left
    }
}

void trasPartida(Juego& juego) {
    if (juego.cortinilla.activa) return; // the wipe's frames are the display's, not a scene's
    if (cierrePedido(juego)) return salir(juego);
    if (!juego.jugando)
        cambiar(juego, Escena::Titulo); // the flag: the title once, then the level select
    else if (juego.enPausa)
        juego.escena = Escena::Pausa;
}

void trasPausa(Juego& juego) {
    if (juego.salidaPedida || cierrePedido(juego)) return salir(juego);
    if (!juego.enPausa) juego.escena = Escena::Partida;
}
} // namespace

void empezarEscenas(Juego& juego) {
    cambiar(juego, juego.jugando ? Escena::Partida : Escena::Titulo);
}

bool fotogramaJuego(Juego& juego) {
    switch (juego.escena) {
    case Escena::Titulo:
        if (juego.entrandoTitulo) {
            entrarTitulo(juego);
            juego.entrandoTitulo = false;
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
    return juego.escena != Escena::Fin;
}
