// Which scene runs, the scene flags the shell keeps (only the shell writes them, applying the
// scenes' requests), and the display's hold after a frame of the page wipe.
#pragma once

// The scenes; only the shell's frame changes the current one, by the scenes' requests.
enum class Escena { Titulo, Seleccion, Partida, Pausa, Fin };

struct EstadoEscenas {
    bool ejecutando = false;
    bool jugando = false;
    bool enSeleccionNivel = false;
    bool enPausa = false;
    bool cierreVentana = false; // the window asked to close after a frame not yet answered
    Escena escena = Escena::Titulo;
    // The frame shown last was this scene's own: what followed it (the input read after it was
    // shown, the close request) comes first in the scene's next update.
    bool continua = false;

    // How long the display holds the last frame presented before the next may follow.
    int retencionMs = 0;
};
