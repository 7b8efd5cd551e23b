// The solver's thread for a pack's pars: it reads only the levels it was given and writes only
// its results, under the lock.
#include "data/calculo_pares.h"

#include <system_error>

#include "nucleo/pares.h"
#include "nucleo/resolutor.h"
#include "plataforma/prioridad.h"

CalculoPares::CalculoPares(std::vector<NivelPorResolver> niveles) : pendientes(std::move(niveles)) {
    try {
        hilo = std::thread([this] {
            bajarPrioridadDelHilo(); // the frames first, on a shared core
            for (const NivelPorResolver& n : pendientes) {
                const Solucion s =
                    resolverNivel(n.nivel.plataformas, n.nivel.bandera, {}, &cancelar);
                if (s.cancelado) return;
                const bool hay = s.veredicto == Veredicto::Alcanzable;
                const std::lock_guard<std::mutex> guardia(cerrojo);
                resueltos.push_back({n.indice, n.sumaNivel, hay ? s.fotogramas : SIN_PAR});
            }
        });
    } catch (const std::system_error&) {
        // No threads here (the browser's build): those pars stay unknown.
    }
}

CalculoPares::~CalculoPares() {
    cancelar = true;
    if (hilo.joinable()) hilo.join();
}

std::vector<ParResuelto> CalculoPares::tomar() {
    const std::lock_guard<std::mutex> guardia(cerrojo);
    return std::exchange(resueltos, {});
}

void CalculoPares::esperar() {
    if (hilo.joinable()) hilo.join();
}
