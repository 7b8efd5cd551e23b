// Runs on their way to an exchange's record table: one file each in the player's folder until
// the server has taken or refused it for good (envios/HASH.envio: the server and the level's hash
// a line each, then the replay), so none is lost or sent twice; a thread of its own sends them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "nucleo/enlace.h"

inline constexpr const char* CARPETA_ENVIOS = "envios";

// Writes the run into the queue (by the safe replace); the file's path. ErrorIntercambio when it
// cannot be kept.
std::string encolarMarca(const std::string& carpetaDatos, const Servidor& s,
                         const std::string& hashNivel, std::span<const std::uint8_t> repeticion);

struct ResultadoEnvios {
    int enviadas = 0;   // taken by their server (new or already counted)
    int rechazadas = 0; // refused for good (a 4xx other than the pace): dropped
    int pendientes = 0; // left for a later start: no server, no name there, a 5xx or the pace
};
// Sends every queued run whose server the player has a name on, one after another; `seguir`
// false stops between two. Lines on standard error say what could not be sent.
ResultadoEnvios enviarCola(const std::string& carpetaDatos, const std::string& carpetaConfiguracion,
                           bool (*seguir)(void*) = nullptr, void* propio = nullptr);

// The queue sent on a thread: once when made, and again after each avisar().
class EnviosEnSegundoPlano {
  public:
    EnviosEnSegundoPlano(std::string carpetaDatos, std::string carpetaConfiguracion);
    ~EnviosEnSegundoPlano(); // waits for the run being sent, if any; leaves the rest queued
    EnviosEnSegundoPlano(const EnviosEnSegundoPlano&) = delete;
    EnviosEnSegundoPlano& operator=(const EnviosEnSegundoPlano&) = delete;
    void avisar();

  private:
    std::string datos, configuracion;
    std::mutex cerrojo;
    std::condition_variable cambio;
    bool pendiente = true, parar = false;
    std::thread hilo;
};
