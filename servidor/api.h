// The exchange's routes: a request as a plain record in, its answer out. Each route is a small
// handler over the store; the refusals they throw become an answer here, at one place.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "almacen.h"
#include "niveles_vistos.h"
#include "ritmo.h"

struct Peticion {
    std::string metodo;       // "GET", "POST", …
    std::string destino;      // the request target, path and query
    std::string tipo;         // Content-Type
    std::string autorizacion; // Authorization
    std::string anfitrion;    // Host
    std::string direccion;    // the caller's IP address (a local proxy's X-Real-IP)
    std::string cuerpo;
};

struct Respuesta {
    unsigned estado = 200;
    std::string tipo = "application/json";
    std::string cuerpo;
    std::string permitidos; // Allow, for a 405
};

// What the handlers use besides the request.
struct Contexto {
    Almacen& almacen;
    std::function<void()> avisarPares; // a level was stored: the pars' worker has work
    std::function<long long()> ahora;  // seconds since the epoch
    std::string sitio;                 // the web game's folder, or empty
    bool conRitmo = true;              // false: no pace limits (for a benchmark)
    NivelesVistos* vistos = nullptr;   // the levels lately read for runs, or none
};

// Never throws: refusals, and failures of the store, are answered in Spanish as JSON.
Respuesta atender(Contexto& ctx, const Peticion& p);
// The most a route's body may weigh, by its method and target, before a byte of it is read.
std::size_t limiteDeCuerpo(std::string_view metodo, std::string_view destino);
