// The pars' worker: a thread of its own that solves each stored level still "pendiente" with the
// game's solver, within the solver's frame and state limits and a time, and stores its par.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "almacen.h"

class TrabajadorPares {
  public:
    explicit TrabajadorPares(Almacen& almacen);
    ~TrabajadorPares(); // parar() and wait for the thread
    void avisar();      // levels were stored
    void parar();       // a search under way is cancelled and its level stays pendiente

  private:
    void bucle();
    void resolver(const NivelPendiente& n);

    Almacen& almacen_;
    std::mutex m_;
    std::condition_variable cv_;
    bool hayTrabajo_ = true;
    bool parado_ = false;
    std::thread hilo_;
};
