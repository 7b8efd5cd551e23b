// One playing frame, in the order the whole game relies on: what the input and physics of a frame
// do is first drawn in the next one. The editor's test play runs the very same frame.
#include "gameplay/partida.h"

#include "base/juego.h"
#include "gameplay/camara.h"
#include "gameplay/jugador.h"
#include "gameplay/meta.h"
#include "gameplay/mundo.h"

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
