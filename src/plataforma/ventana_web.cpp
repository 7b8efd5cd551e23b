// The browser's window: the page's canvas, which the page scales to fit the browser's window,
// letterboxed. The canvas itself is the reference frame, so the game draws at its own measures
// and emscripten maps the mouse from the page's pixels to the canvas's.
#include <emscripten.h>

#include "plataforma/ventana.h"

TamanoVentana ventanaPedida(TamanoVentana imagen) {
    return imagen;
}

void ajustarVentanaAlMonitor() {}

// Full screen is the browser's: the whole page (the canvas stays letterboxed in it), asked for
// on the key that the player has just pressed, and left the same way.
void alternarPantallaCompleta() {
    // clang-format off
    EM_ASM({
        var nada = function() {};
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(nada);
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(nada);
        }
    });
    // clang-format on
}

bool ventanaPideCierre() {
    return false; // raylib's answer on the web would also sleep
}

bool imagenSeConserva() {
    return false;
}

void fijarRitmo(int) {}

// The page notes it on visibilitychange (Module.ocultada); each present starts the note again
// from whether the page is hidden at that moment.
bool ventanaSeOculto() {
    return EM_ASM_INT({ return Module.ocultada ? 1 : 0; }) != 0;
}

void entregarEntrada() {
    EM_ASM({
        Module.ocultada = document.hidden;
        Module.entregarEntrada();
    });
}
