// A turn of a pace bucket for one request, taken at the wall clock's time: the servers sharing
// a store may run on several machines.
#include "ritmo.h"

#include <chrono>
#include <iostream>

#include "rechazo.h"

namespace {
double ahora() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace

TurnoRitmo::TurnoRitmo(Almacen* almacen, std::string clave, const Ritmo& r, const std::string& que)
    : almacen_(almacen), clave_(std::move(clave)), ritmo_(r) {
    if (almacen_ == nullptr) return;
    const long long espera = almacen_->tomarTurno(clave_, ritmo_, ahora());
    if (espera == 0) return;
    throw Rechazo(DEMASIADO_SEGUIDO,
                  std::string(que.rfind("denuncias", 0) == 0 ? "demasiadas " : "demasiados ") +
                      que + ": vuelve a intentarlo en " + std::to_string(espera) + " s");
}

TurnoRitmo::~TurnoRitmo() {
    if (almacen_ == nullptr || hecho_) return;
    try {
        almacen_->devolverTurno(clave_, ritmo_, ahora());
    } catch (const std::exception& e) {
        // The store failed: the request already answers so; the turn is lost, not the server.
        std::cerr << "plataformas-servidor: no se devolvió un turno de ritmo: " << e.what()
                  << std::endl;
    }
}
