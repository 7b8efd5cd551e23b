// The goal test: the player's corner strictly within 50 units of the flag's corner on both axes.
#include "gameplay/meta.h"

#include "base/juego.h"
#include "nucleo/fisica.h"

bool comprobarMeta(Juego& juego) {
    Jugador& j = juego.partida.jugador;
    if (!tocaMeta(aPunto(j.posicion), juego.partida.nivel.bandera)) return false;

    StopSound(juego.recursos.sonidoAmbiente);
    EnableCursor();
    // Only the position goes back: speed, jump, bullet and ammunition carry over.
    j.posicion = aVector(SALIDA_JUGADOR);
    return true;
}
