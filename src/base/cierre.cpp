// Close requests, asked for once per frame: the window system's and the two signals, both
// through the platform.
#include "base/cierre.h"

#include <utility>

#include "base/juego.h"
#include "plataforma/senales.h"
#include "plataforma/ventana.h"

void notarCierreVentana(EstadoEscenas& escenas) {
    if (ventanaPideCierre()) escenas.cierreVentana = true;
}

bool cierrePedido(Juego& juego) {
    // Both asked every time: the window's request is cleared by asking, as is a signal.
    notarCierreVentana(juego.escenas);
    const bool ventana = std::exchange(juego.escenas.cierreVentana, false);
    const bool senal = tomarSenalDeCierre();
    return ventana || senal;
}
