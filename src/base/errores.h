// The ways the game leaves its scene loops: a menu asking for the orderly exit, the exit itself
// once everything is shut down, and a fatal error carrying the game's own message.
#pragma once

#include <stdexcept>
#include <string>

// Thrown by a menu that quits (title or pause SALIR); the scene loop answers it with the shutdown
// at once, so nothing else of the frame runs in between.
struct SalidaPedida {};

// Thrown by cerrarJuego once everything is released; the entry routine turns it into status 0.
struct SalidaOrdenada {};

// A data file that cannot be used. The message is the game's own text, exactly.
class ErrorFatal : public std::runtime_error {
  public:
    explicit ErrorFatal(const char* mensaje) : std::runtime_error(mensaje) {}
    explicit ErrorFatal(const std::string& mensaje) : std::runtime_error(mensaje) {}
};
