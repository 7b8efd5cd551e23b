// The solver behind comprobarAlcance, when this build has one.
#include "alcance.h"

#ifdef EDITOR_CON_RESOLUTOR
#include "resolver.h"
#endif

Alcance comprobarAlcance(const Plano& plano, const std::atomic<bool>& cancelar) {
#ifdef EDITOR_CON_RESOLUTOR
    const Solucion solucion = resolverNivel(plano.plataformas, plano.bandera, {}, &cancelar);
    if (cancelar) return Alcance::Desconocido;
    return solucion.veredicto == Veredicto::Alcanzable ? Alcance::Alcanzable
                                                       : Alcance::Inalcanzable;
#else
    (void)plano;
    (void)cancelar;
    return Alcance::Desconocido;
#endif
}
