// plataformas-servidor: the level exchange. Reads its options, opens its store, starts the pars'
// worker and serves until SIGTERM.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "almacen.h"
#include "api.h"
#include "cripto.h"
#include "nucleo/errores.h"
#include "opciones.h"
#include "pares.h"
#include "plataforma/proceso.h"
#include "red.h"

// Reads the options and then either carries out one order on the store, a copy or a withdrawal, or
// serves the exchange until servir returns. In serving mode the store is shared by the request
// handlers and the pars' worker, and the context ties them together with a callback that notifies
// the worker. It exits with 2 for bad usage, 1 for a failure or a withdrawal that finds nothing,
// and 0 otherwise.
int main(int argc, char** argv) {
    OpcionesServidor o;
    try {
        o = leerOpciones(argumentosDelProceso(argc, argv));
    } catch (const ErrorUso& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
    // Help and version are answered before any directory or store is created, so asking for them
    // leaves nothing on disk.
    if (o.ayuda) return std::cout << textoAyudaServidor(), 0;
    if (o.version) return std::cout << textoVersionServidor(), 0;
    try {
        iniciarCripto();
        std::string base = o.base;
        // The data directory is created only when no store was named; an explicit base is used as
        // given.
        if (base.empty()) {
            std::filesystem::create_directories(o.datos);
            base = (std::filesystem::path(o.datos) / "intercambio.sqlite3").string();
        }
        if (!o.orden.empty()) {
            const auto almacen = abrirAlmacen(base, 1);
            // Any order other than "copia" falls through to the withdrawal below, so a new order
            // needs its own branch before it.
            if (o.orden == "copia") {
                almacen->copiar(o.objetivo);
                std::cout << "plataformas-servidor: copia escrita en " << o.objetivo << std::endl;
                return 0;
            }
            if (!almacen->retirar(o.objetivo)) {
                std::cerr << "plataformas-servidor: no hay ningún paquete ni marca " << o.objetivo
                          << std::endl;
                return 1;
            }
            std::cout << "plataformas-servidor: retirado " << o.objetivo << std::endl;
            return 0;
        }
        OpcionesRed red;
        red.direccion = o.escuchar;
        red.puerto = puertoDe(o);
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 2
        // and caps large machines at 8.
        red.hilos = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
        const auto almacen = abrirAlmacen(base, red.hilos + 1);
        // Declared after the store it refers to, so on every way out, exceptions included, it is
        // destroyed before the store.
        TrabajadorPares pares(*almacen);
        NivelesVistos vistos;
        Contexto ctx{*almacen,
                     [&] { pares.avisar(); },
                     [] {
                         return static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
                     },
                     o.sitio,
                     !o.sinRitmo,
                     &vistos};
        servir(ctx, red, [&](unsigned short puerto) {
            std::cout << "plataformas-servidor: escuchando en http://" << red.direccion << ":"
                      << puerto << "/" << std::endl;
        });
        // Ending already: another SIGTERM or SIGINT changes nothing.
        std::signal(SIGTERM, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
        // Stopped only after servir has returned, since the context's callback calls into the
        // worker while serving.
        pares.parar();
        std::cout << "plataformas-servidor: terminado" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "plataformas-servidor: " << e.what() << std::endl;
        return 1;
    }
}
