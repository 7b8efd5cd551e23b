// Token buckets refilled by the time passed since each was last used.
#include "ritmo.h"

#include <cmath>

namespace {
double porSegundo(const Ritmo& r) {
    return r.cuantas / static_cast<double>(r.cada.count());
}
} // namespace

LimitadorRitmo::Cubo& LimitadorRitmo::cubo(const std::string& clave, const Ritmo& r) {
    const auto ahora = std::chrono::steady_clock::now();
    if (cubos_.size() >= MAX_CUBOS_RITMO) {
        std::erase_if(cubos_, [&](const auto& par) {
            const Cubo& c = par.second;
            const std::chrono::duration<double> pasado = ahora - c.cuando;
            return c.fichas + pasado.count() * porSegundo(c.ritmo) >= c.ritmo.cuantas;
        });
    }
    auto [it, nuevo] = cubos_.try_emplace(clave, Cubo{static_cast<double>(r.cuantas), ahora, r});
    Cubo& c = it->second;
    if (!nuevo) {
        const std::chrono::duration<double> pasado = ahora - c.cuando;
        c.fichas = std::min<double>(r.cuantas, c.fichas + pasado.count() * porSegundo(r));
        c.cuando = ahora;
    }
    return c;
}

long long LimitadorRitmo::espera(const std::string& clave, const Ritmo& r) {
    std::lock_guard l(m_);
    const Cubo& c = cubo(clave, r);
    if (c.fichas >= 1) return 0;
    return static_cast<long long>(std::ceil((1 - c.fichas) / porSegundo(r)));
}

void LimitadorRitmo::gastar(const std::string& clave, const Ritmo& r) {
    std::lock_guard l(m_);
    Cubo& c = cubo(clave, r);
    c.fichas = std::max(0.0, c.fichas - 1);
}
