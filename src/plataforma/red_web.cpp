// The network in the browser's build: not there yet. The page reaches the exchange by its own
// script; the game inside it says so plainly if asked.
#include "plataforma/red.h"

RespuestaRed transferirRed(const PeticionRed&, const ProgresoRed&) {
    RespuestaRed r;
    r.fallo = RespuestaRed::Fallo::Otro;
    r.motivo = "esta versión del juego no tiene red";
    return r;
}
