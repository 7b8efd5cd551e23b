// The scene loop. While a level is played each pass is one playing frame; the title,
// the level select and the pause run their own frame loops inside a single pass. After every
// frame of every scene a close request ends the game as SALIR does.
#include "shell/escenas.h"

#include "base/cierre.h"
#include "base/errores.h"
#include "base/juego.h"
#include "gameplay/partida.h"
#include "gameplay/registro_entrada.h"
#include "menus/pausa.h"
#include "menus/titulo.h"
#include "shell/inicio_cierre.h"

void bucleEscenas(Juego& juego) {
    try {
        for (;;) {
            if (!juego.ejecutando) cerrarJuego(juego);
            if (!juego.jugando) {
                // Only ENTER ends the title scene and goes straight on to play in this pass.
                if (!escenaTitulo(juego)) continue;
            }
            while (juego.enPausa) {
                fotogramaPausa(juego);
                if (cierrePedido(juego)) throw SalidaPedida{};
            }
            fotogramaPartida(juego);
            if (cierrePedido(juego)) throw SalidaPedida{};
        }
    } catch (const SalidaPedida&) {
        // A level left half-played is recorded as far as it went.
        terminarGrabacion(juego);
        cerrarJuego(juego);
    }
}
