// The goal test: the player's corner strictly within 50 units of the flag's corner on both axes.
#include "gameplay/meta.h"

#include "base/juego.h"
#include "data/progreso.h"
#include "gameplay/jugador.h"

namespace {
constexpr float DISTANCIA_META = 50.0f;
constexpr Vector2 SALIDA = {0.0f, LIMITE_SUELO};
} // namespace

bool comprobarMeta(Juego& juego) {
    Jugador& j = juego.jugador;
    const float x = j.posicion.x, y = j.posicion.y;
    const float bx = juego.nivel.posBandera.x, by = juego.nivel.posBandera.y;
    if (!(x > bx - DISTANCIA_META && x < bx + DISTANCIA_META && y > by - DISTANCIA_META &&
          y < by + DISTANCIA_META))
        return false;

    StopSound(juego.sonidoAmbiente);
    juego.jugando = false;
    juego.enSeleccionNivel = true;
    desbloquearSiguiente(juego);
    EnableCursor();
    // Only the position goes back: speed, jump, bullet and ammunition carry over.
    j.posicion = SALIDA;
    return true;
}
