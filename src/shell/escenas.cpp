// The scene loop. While a level is played each pass is one playing frame; the title,
// the level select and the pause run their own frame loops inside a single pass.
#include "shell/escenas.h"

#include "gameplay/camara.h"
#include "gameplay/jugador.h"
#include "gameplay/meta.h"
#include "gameplay/mundo.h"
#include "menus/pausa.h"
#include "menus/titulo.h"
#include "base/errores.h"
#include "shell/inicio_cierre.h"
#include "base/juego.h"

void fotogramaPartida(Juego& juego) {
    HideCursor();
    if (comprobarMeta(juego)) return;
    if (!IsSoundPlaying(juego.sonidoAmbiente)) PlaySound(juego.sonidoAmbiente);
    actualizarCamara(juego);
    dibujarMundo(juego);
    // Input and physics come after the drawing: what this frame does shows in the next one.
    const float dt = GetFrameTime();
    juego.tiempoAnimacion += dt;
    moverJugador(juego, dt);
    saltar(juego);
    disparar(juego);
    if (IsKeyReleased(KEY_ESCAPE)) {
        PauseSound(juego.sonidoAmbiente);
        juego.enPausa = true;
        EnableCursor();
    }
    juego.jugador.actualizar(dt, juego.nivel.plataformas.get(), juego.nivel.numPlataformas,
                             juego.nPantalla);
}

void bucleEscenas(Juego& juego) {
    try {
        for (;;) {
            if (!juego.ejecutando) cerrarJuego(juego);
            if (!juego.jugando) {
                // Only ENTER ends the title scene and goes straight on to play in this pass.
                if (!escenaTitulo(juego)) continue;
            }
            while (juego.enPausa)
                fotogramaPausa(juego);
            fotogramaPartida(juego);
        }
    } catch (const SalidaPedida&) {
        cerrarJuego(juego);
    }
}
