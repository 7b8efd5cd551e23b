// The solver behind comprobarAlcance, when this build has one.
#include "alcance.h"

#ifdef EDITOR_CON_RESOLUTOR
#include "resolver.h"
#endif

Alcance comprobarAlcance(const Plano& plano, const std::atomic<bool>& cancelar) {
#ifdef EDITOR_CON_RESOLUTOR
    const Solucion solucion = resolverNivel(plano.plataformas, plano.bandera, {}, &cancelar);
    if (solucion.veredicto == Veredicto::Alcanzable) return Alcance::Alcanzable;
    if (solucion.cancelado || cancelar) return Alcance::Desconocido;
    return solucion.limiteAlcanzado ? Alcance::SinRespuesta : Alcance::Inalcanzable;
#else
    (void)plano;
    (void)cancelar;
    return Alcance::Desconocido;
#endif
}
