// The exchange on the network: Boost.Beast's HTTP/1.1 on a few threads, a time limit on every
// request, each body's limit checked from its header, and an end on SIGTERM or SIGINT that
// answers the requests under way first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "api.h"

struct OpcionesRed {
    std::string direccion = "127.0.0.1";
    unsigned short puerto = 8090; // 0: any free one
    std::size_t hilos = 4;
};

// Calls `escuchando` with the port once it listens; returns once it has stopped. Throws
// std::runtime_error when it cannot listen.
void servir(Contexto& ctx, const OpcionesRed& opciones,
            const std::function<void(unsigned short)>& escuchando);
