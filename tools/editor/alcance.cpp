// The solver behind comprobarAlcance, when this build has one.
#include "alcance.h"

#ifdef EDITOR_CON_RESOLUTOR
#include "resolver.h"
#include "ruta.h"
#endif

Hallazgo comprobarAlcance(const Plano& plano, const std::atomic<bool>& cancelar) {
#ifdef EDITOR_CON_RESOLUTOR
    const Solucion solucion = resolverNivel(plano.plataformas, plano.bandera, {}, &cancelar);
    if (solucion.veredicto == Veredicto::Alcanzable)
        return {Alcance::Alcanzable, posicionesDeRuta(plano.plataformas, solucion.entradas)};
    if (solucion.cancelado || cancelar) return Alcance::Desconocido;
    return solucion.limiteAlcanzado ? Alcance::SinRespuesta : Alcance::Inalcanzable;
#else
    (void)plano;
    (void)cancelar;
    return {};
#endif
}
