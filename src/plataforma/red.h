// The network, as the game and its tools need it: one HTTP request, its body sent and the
// answer's bytes fetched whole, with progress told as it goes and a failure said in Spanish.
// It blocks: the game calls it only from a worker thread, never inside a frame. HTTPS checks the
// server's certificate; http:// is taken only for this machine (the caller's choice, see
// nucleo/enlace.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PeticionRed {
    std::string metodo = "GET"; // GET or POST
    std::string direccion;      // http://… or https://…
    std::string tipo;           // the body's Content-Type; empty with no body
    std::vector<std::uint8_t> cuerpo;
    std::string token;              // sent as Authorization: Bearer TOKEN when not empty
    std::size_t maximo = 64u << 20; // an answer longer than this is a failure
};

struct RespuestaRed {
    // Conexion: the server could not be reached; Cortada: the connection ended before the whole
    // answer came; Certificado: HTTPS whose certificate did not hold; Otro: anything else (too
    // long, cancelled, no network in this build).
    enum class Fallo { Ninguno, Conexion, Cortada, Certificado, Otro };
    Fallo fallo = Fallo::Ninguno;
    std::string motivo; // the failure in the player's words; empty with none
    int estado = 0;     // the HTTP status when an answer came
    std::vector<std::uint8_t> cuerpo;
    bool bien() const { return fallo == Fallo::Ninguno; }
};

// Told as bytes come or go: those done and the total when known (0 when not). Returning false
// cancels the transfer, which then fails with Fallo::Otro.
using ProgresoRed = std::function<bool(std::uint64_t hechos, std::uint64_t total)>;

// One request to its end. A status of any kind is an answer (the caller reads 4xx and 5xx);
// only no answer at all is a failure.
RespuestaRed transferirRed(const PeticionRed& peticion, const ProgresoRed& progreso = {});
