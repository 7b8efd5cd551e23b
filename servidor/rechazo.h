// A refused request: the HTTP status it gets and the Spanish message its caller reads. Handlers
// and checks throw it; the one place that answers requests turns it into the answer.
#pragma once

#include <stdexcept>
#include <string>

class Rechazo : public std::runtime_error {
  public:
    Rechazo(unsigned estado, const std::string& mensaje)
        : std::runtime_error(mensaje), estado(estado) {}
    unsigned estado;
};

// The statuses refusals use, by what went wrong.
inline constexpr unsigned MAL_FORMADA = 400;       // not what the route takes
inline constexpr unsigned SIN_PERMISO = 401;       // no token, or an unknown one
inline constexpr unsigned NO_EXISTE = 404;         // no such route, level, run or pack
inline constexpr unsigned OTRO_METODO = 405;       // a route that takes other methods
inline constexpr unsigned YA_EXISTE = 409;         // a name taken
inline constexpr unsigned DEMASIADO = 413;         // a body over its limit
inline constexpr unsigned OTRO_TIPO = 415;         // a body of another type than the route takes
inline constexpr unsigned NO_SE_SOSTIENE = 422;    // a level or run the game's rules refuse
inline constexpr unsigned DEMASIADO_SEGUIDO = 429; // over a player's or an address's pace
