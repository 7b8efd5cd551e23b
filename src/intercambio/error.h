// What goes wrong between the game and an exchange, in the player's words: a server that cannot
// be reached, an answer that is not what was asked, a file that could not be kept.
#pragma once

#include <stdexcept>
#include <string>

class ErrorIntercambio : public std::runtime_error {
  public:
    explicit ErrorIntercambio(const std::string& mensaje) : std::runtime_error(mensaje) {}
};
