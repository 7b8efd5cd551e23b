// The replay asked for on the command line, the recording, and the best run's ghost: the files
// of runs, read and written here for play.
#include "shell/repeticion_partida.h"

#include <iostream>

#include "base/juego.h"
#include "data/nivel.h"
#include "data/progreso.h"
#include "gameplay/carrera.h"
#include "gameplay/fantasma.h"
#include "shell/intercambio_partida.h"
#include "nucleo/repeticion.h"

void empezarNivel(Juego& juego) {
    empezarCarrera(juego);
    if (ponerRival(juego)) return; // a record's run raced from its link
    if (!quiereFantasma(juego)) return;
    const int n = juego.partida.nivelActual;
    try {
        empezarFantasma(juego,
                        leerRepeticion(archivoMejorRepeticion(lugarDelProgreso(juego.paquete), n)));
    } catch (const ErrorRepeticion& e) {
        std::cerr << e.what() << std::endl;
    }
}

void empezarGrabacion(RepeticionesJuego& repeticiones) {
    if (!repeticiones.archivoGrabacion.empty()) repeticiones.grabando = true;
}

void terminarGrabacion(RepeticionesJuego& repeticiones, const Repeticion& recorrido) {
    if (!repeticiones.grabando) return;
    repeticiones.grabando = false;
    // A replay that cannot be written costs the player the replay, not the game.
    try {
        escribirRepeticion(repeticiones.archivoGrabacion, recorrido);
    } catch (const ErrorRepeticion& e) {
        std::cerr << e.what() << std::endl;
    }
    repeticiones.archivoGrabacion.clear();
}

void leerRepeticionPedida(Juego& juego) {
    if (juego.repeticiones.archivoRepeticion.empty()) return;
    juego.repeticiones.repeticion = leerRepeticion(juego.repeticiones.archivoRepeticion);
    const int n = juego.repeticiones.repeticion.nivel;
    if (sumaArchivo(archivoNivel(juego.paquete, n)) != juego.repeticiones.repeticion.sumaNivel)
        throw ErrorRepeticion("La repetici\u00f3n \u00ab" + juego.repeticiones.archivoRepeticion +
                              "\u00bb se grab\u00f3 con otro nivel " + std::to_string(n) + ": " +
                              archivoNivel(juego.paquete, n) + " ha cambiado desde entonces");
}

void abrirRepeticion(Juego& juego) {
    if (juego.repeticiones.archivoRepeticion.empty()) return;
    const int n = juego.repeticiones.repeticion.nivel;
    if (!nivelAbierto(juego.progreso, n - 1))
        throw ErrorRepeticion("La repetici\u00f3n \u00ab" + juego.repeticiones.archivoRepeticion +
                              "\u00bb es del nivel " + std::to_string(n) +
                              ", que a\u00fan est\u00e1 cerrado");
    cargarNivel(juego, n);
    juego.escenas.jugando = true;
    juego.repeticiones.siguienteRepetido = 0;
    juego.repeticiones.repitiendo = true;
    empezarNivel(juego); // timed like any run, and never a best
}
