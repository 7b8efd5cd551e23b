// The pace limits of one request: a turn taken from its bucket in the store (shared by every
// server on it) before the work, and given back when the request is then not done, so that only
// what was done counts.
#pragma once

#include <string>

#include "almacen.h"
#include "limites.h"

class TurnoRitmo {
  public:
    // Throws Rechazo (DEMASIADO_SEGUIDO) saying how long to wait, `que` naming what is limited
    // ("envíos de marcas seguidos"). No store: no limits.
    TurnoRitmo(Almacen* almacen, std::string clave, const Ritmo& r, const std::string& que);
    // Gives the turn back unless the request was done.
    ~TurnoRitmo();
    TurnoRitmo(const TurnoRitmo&) = delete;
    TurnoRitmo& operator=(const TurnoRitmo&) = delete;
    void hecho() { hecho_ = true; }

  private:
    Almacen* almacen_;
    std::string clave_;
    Ritmo ritmo_;
    bool hecho_ = false;
};
