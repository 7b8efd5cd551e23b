// The solver's verdict kept up to date on a worker thread: every change asks again, which
// cancels the search still running, so the window never waits for it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "alcance.h"

class Verificador {
  public:
    using Funcion = std::function<Hallazgo(const Nivel&, const std::atomic<bool>& cancelar)>;

    explicit Verificador(Funcion funcion = comprobarAlcance);
    ~Verificador(); // cancels the running search and waits for the thread
    Verificador(const Verificador&) = delete;
    Verificador& operator=(const Verificador&) = delete;

    // Asks for the verdict on this level; the one asked before is cancelled.
    void pedir(const Nivel& nivel);
    // The verdict on the level last asked for (Calculando until it is known).
    Alcance estado() const;
    // The solver's route on that level: empty until the verdict is Alcanzable.
    std::vector<Vector2> ruta() const;

  private:
    void trabajar();

    Funcion funcion;
    mutable std::mutex cerrojo;
    std::condition_variable aviso;
    std::optional<Nivel> pendiente;
    unsigned long pedido = 0; // how many times a verdict was asked for
    Hallazgo resultado;
    bool terminar = false;
    std::atomic<bool> cancelar{false};
    std::thread hilo; // last: starts once everything above exists
};
