// The two ways the game leaves its scene loops: the orderly exit after the
// shutdown, and a fatal error carrying the game's own message.
#pragma once

#include <stdexcept>

// Thrown by cerrarJuego once everything is released; the entry routine turns it into status 0.
struct SalidaOrdenada {};

// A data file that cannot be used. The message is the game's own text, exactly.
class ErrorFatal : public std::runtime_error {
  public:
    explicit ErrorFatal(const char* mensaje) : std::runtime_error(mensaje) {}
};
