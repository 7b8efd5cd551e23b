// The core's level solver behind comprobarAlcance.
#include "alcance.h"

#include "nucleo/resolutor.h"
#include "nucleo/ruta_resolutor.h"

// Runs the core solver on the level, replays the keys it found into the player's corner positions,
// and turns a failed search into one of three distinct answers.
Hallazgo comprobarAlcance(const Nivel& nivel, const std::atomic<bool>& cancelar) {
    const Solucion solucion = resolverNivel(nivel.plataformas, nivel.bandera, {}, &cancelar);
    if (solucion.veredicto == Veredicto::Alcanzable) {
        std::vector<Vector2> ruta;
        for (Punto p : posicionesDeRuta(nivel.plataformas, solucion.entradas))
            ruta.push_back(aVector(p));
        return {Alcance::Alcanzable, ruta};
    }
    // Cancellation is tested first, so a stopped search never reads as an unreachable flag.
    if (solucion.cancelado || cancelar) return Alcance::Desconocido;
    return solucion.limiteAlcanzado ? Alcance::SinRespuesta : Alcance::Inalcanzable;
}
