// The replay asked for on the command line: read, checked, and its level opened.
#include "shell/repeticion_partida.h"

#include "base/juego.h"
#include "data/nivel.h"
#include "data/progreso.h"
#include "gameplay/carrera.h"
#include "nucleo/repeticion.h"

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
    juego.repeticiones.siguienteRepetido = 0;
    juego.repeticiones.repitiendo = true;
    empezarCarrera(juego); // timed like any run, and never a best
}
