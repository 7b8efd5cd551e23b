// One long-lived worker: it takes the newest level asked for, runs the solver on it, and keeps
// the verdict only if no newer level was asked for in the meantime.
#include "verificador.h"

Verificador::Verificador(Funcion f) : funcion(std::move(f)), hilo([this] { trabajar(); }) {}

Verificador::~Verificador() {
    {
        std::lock_guard<std::mutex> l(cerrojo);
        terminar = true;
        cancelar = true;
    }
    aviso.notify_all();
    hilo.join();
}

void Verificador::pedir(const Nivel& nivel) {
    {
        std::lock_guard<std::mutex> l(cerrojo);
        pendiente = nivel;
        ++pedido;
        resultado = Alcance::Calculando; // the old route is not this level's
        cancelar = true;                 // the search under way is for an older level
    }
    aviso.notify_all();
}

Alcance Verificador::estado() const {
    std::lock_guard<std::mutex> l(cerrojo);
    return resultado.alcance;
}

std::vector<Vector2> Verificador::ruta() const {
    std::lock_guard<std::mutex> l(cerrojo);
    return resultado.ruta;
}

void Verificador::trabajar() {
    std::unique_lock<std::mutex> l(cerrojo);
    for (;;) {
        aviso.wait(l, [this] { return terminar || pendiente.has_value(); });
        if (terminar) return;
        const Nivel nivel = std::move(*pendiente);
        pendiente.reset();
        const unsigned long este = pedido;
        cancelar = false;
        l.unlock();
        Hallazgo hallazgo = funcion(nivel, cancelar);
        l.lock();
        if (este == pedido && !terminar) resultado = std::move(hallazgo);
    }
}
