// The solver behind comprobarAlcance, when this build has one.
#include "alcance.h"

#ifdef EDITOR_CON_RESOLUTOR
#include "resolver.h"
#include "ruta.h"
#endif

Hallazgo comprobarAlcance(const Nivel& nivel, const std::atomic<bool>& cancelar) {
#ifdef EDITOR_CON_RESOLUTOR
    const Solucion solucion = resolverNivel(nivel.plataformas, nivel.bandera, {}, &cancelar);
    if (solucion.veredicto == Veredicto::Alcanzable) {
        std::vector<Vector2> ruta;
        for (Punto p : posicionesDeRuta(nivel.plataformas, solucion.entradas))
            ruta.push_back(aVector(p));
        return {Alcance::Alcanzable, ruta};
    }
    if (solucion.cancelado || cancelar) return Alcance::Desconocido;
    return solucion.limiteAlcanzado ? Alcance::SinRespuesta : Alcance::Inalcanzable;
#else
    (void)nivel;
    (void)cancelar;
    return {};
#endif
}
