// Level by level, one search at a time; the time limit is a second thread's wait.
#include "pares.h"

#include <chrono>
#include <iostream>

#include "comprobacion.h"
#include "cripto.h"
#include "limites.h"
#include "nucleo/tiempo.h"
#include "rechazo.h"
#include "nucleo/resolutor.h"

namespace {
// Another server on the same PostgreSQL may store levels this one is not told of.
constexpr std::chrono::seconds REVISAR_CADA{30};
} // namespace

TrabajadorPares::TrabajadorPares(Almacen& almacen)
    : almacen_(almacen), hilo_([this] { bucle(); }) {}

TrabajadorPares::~TrabajadorPares() {
    parar();
    if (hilo_.joinable()) hilo_.join();
}

void TrabajadorPares::avisar() {
    std::lock_guard l(m_);
    hayTrabajo_ = true;
    cv_.notify_all();
}

void TrabajadorPares::parar() {
    std::lock_guard l(m_);
    parado_ = true;
    cv_.notify_all();
}

void TrabajadorPares::bucle() {
    for (;;) {
        {
            std::unique_lock l(m_);
            cv_.wait_for(l, REVISAR_CADA, [this] { return hayTrabajo_ || parado_; });
            if (parado_) return;
            hayTrabajo_ = false;
        }
        try {
            for (const NivelPendiente& n : almacen_.paresPendientes()) {
                try {
                    resolver(n);
                } catch (const std::bad_alloc&) {
                    // Over the memory there is: a level the worker cannot solve, not a stop.
                    almacen_.guardarPar(n.hash, Par{"sin_respuesta", {}, {}});
                } catch (const Rechazo&) {
                    // A stored level the game's reader refuses (it passed on the way in).
                    almacen_.guardarPar(n.hash, Par{"sin_respuesta", {}, {}});
                }
                std::lock_guard l(m_);
                if (parado_) return;
            }
        } catch (const std::exception& e) {
            std::cerr << "plataformas-servidor: pares: " << e.what() << std::endl;
        }
    }
}

void TrabajadorPares::resolver(const NivelPendiente& n) {
    const auto bytes = deBase64(n.datos, n.datos.size());
    if (!bytes) throw Rechazo(NO_SE_SOSTIENE, "un nivel guardado no es base64");
    const NivelComprobado nivel = comprobarNivel(*bytes, "el nivel");
    bool terminado = false;
    std::atomic<bool> cancelar{false};
    std::thread reloj([&] {
        std::unique_lock l(m_);
        cv_.wait_for(l, TIEMPO_PAR, [&] { return terminado || parado_; });
        cancelar = true;
    });
    const Solucion s = resolverNivel(nivel.nivel.plataformas, nivel.nivel.bandera, {}, &cancelar);
    {
        std::lock_guard l(m_);
        terminado = true;
        cv_.notify_all();
    }
    reloj.join();
    Par par;
    if (s.veredicto == Veredicto::Alcanzable) {
        par.estado = "calculado";
        par.fotogramas = s.fotogramas;
        par.segundos = tiempoFotogramasResolutor(s.fotogramas);
    } else if (!s.limiteAlcanzado) {
        par.estado = "inalcanzable";
    } else {
        std::lock_guard l(m_);
        if (parado_) return; // cut short by the server's end, not by the level: tried again
        par.estado = "sin_respuesta";
    }
    almacen_.guardarPar(n.hash, par);
}
