// The errors that end the game early: a fatal error carrying the game's own message, and a
// command line it cannot use. The entry routine turns each into its exit status.
#pragma once

#include <stdexcept>
#include <string>

// A data file that cannot be used. The message is the game's own text, exactly.
class ErrorFatal : public std::runtime_error {
  public:
    explicit ErrorFatal(const char* mensaje) : std::runtime_error(mensaje) {}
    explicit ErrorFatal(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

// A command line the game does not understand; the message is the line to print.
class ErrorUso : public std::runtime_error {
  public:
    explicit ErrorUso(const std::string& mensaje) : std::runtime_error(mensaje) {}
};
