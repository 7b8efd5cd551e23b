// The network: one HTTP request, its body sent and its answer fetched whole, progress told as it
// goes and a failure said in Spanish. It blocks, so the game calls it from worker threads only;
// HTTPS checks the certificate (plain http:// is the caller's choice for this machine alone).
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
