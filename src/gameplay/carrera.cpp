// The clock of a run: its sum, its records, its line at the flag and its place on the page.
#include "gameplay/carrera.h"

#include "base/juego.h"
#include "data/nivel.h"
#include "data/tiempos.h"
#include "gameplay/fantasma.h"
#include "nucleo/tiempo.h"

namespace {
constexpr int X_RELOJ = 30, Y_RELOJ = 30, TAMANO_RELOJ = 40;
} // namespace

void empezarCarrera(Juego& juego) {
    Carrera& c = juego.tiempos.carrera;
    const int n = juego.partida.nivelActual;
    c = {};
    c.propia = !juego.repeticiones.repitiendo && n >= 1 && n <= juego.paquete.numNiveles;
    if (n >= 1 && n <= juego.paquete.numNiveles) {
        try {
            c.recorrido.sumaNivel = sumaArchivo(archivoNivel(juego.paquete, n));
        } catch (const ErrorRepeticion&) {
            c.propia = false; // a level file gone since its load: no best for this run
        }
    }
    c.recorrido.nivel = n;
    juego.tiempos.lineaMeta.clear();
    quitarFantasma(juego.tiempos); // the shell brings the best run's back when there is one
}

void contarFotograma(Juego& juego, const FotogramaGrabado& f) {
    Carrera& c = juego.tiempos.carrera;
    c.segundos += f.dt;
    c.recorrido.fotogramas.push_back({static_cast<std::uint8_t>(f.entrada & ~ENTRADA_PAUSA), f.dt});
    avanzarFantasma(juego);
}

bool terminarCarrera(Juego& juego) {
    quitarFantasma(juego.tiempos);
    if (!juego.tiempos.reloj) return false;
    const Carrera& c = juego.tiempos.carrera;
    const int n = juego.partida.nivelActual;
    const MarcaNivel* mejor = marcaVigente(juego.tiempos.mejores, n, c.recorrido.sumaNivel);
    std::string linea = "Tiempo " + textoTiempo(c.segundos);
    const bool record = c.propia && (mejor == nullptr || c.segundos < mejor->segundos);
    if (!c.propia)
        linea += " (repetici\u00f3n)";
    else if (record)
        linea += mejor == nullptr ? ": primer tiempo del nivel" : ": \u00a1nuevo r\u00e9cord!";
    else
        linea += ": r\u00e9cord " + textoTiempo(mejor->segundos);
    juego.tiempos.lineaMeta = linea;
    return record;
}

void dibujarReloj(const EstadoTiempos& tiempos, float bordeIzquierdo) {
    const std::string texto = textoTiempo(tiempos.carrera.segundos);
    DrawText(texto.c_str(), static_cast<int>(bordeIzquierdo) + X_RELOJ, Y_RELOJ, TAMANO_RELOJ,
             BLACK);
}
