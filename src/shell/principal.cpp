// The entry routine owns the game context and turns the way the game ended into an exit status.
#include "shell/principal.h"

#include <cstring>
#include <iostream>
#include <memory>

#include "base/errores.h"
#include "base/juego.h"
#include "shell/escenas.h"
#include "shell/inicio_cierre.h"
#include "shell/repeticion_partida.h"

namespace {
void informar(const char* mensaje) {
    std::cerr << mensaje;
    const std::size_t largo = std::strlen(mensaje);
    if (largo == 0 || mensaje[largo - 1] != '\n') std::cerr << '\n';
    std::cerr.flush();
}
} // namespace

int ejecutarJuego() {
    return ejecutarJuego(std::make_unique<Juego>());
}

int ejecutarJuego(std::unique_ptr<Juego> juego) {
    try {
        leerRepeticionPedida(*juego);
        iniciarJuego(*juego);
        abrirRepeticion(*juego);
        bucleEscenas(*juego);
    } catch (const SalidaOrdenada&) {
        // Destroying the context closes the streams and then says goodbye from the player.
        juego.reset();
        return 0;
    } catch (const std::exception& e) {
        // After a fatal error nothing more of the game runs, not even the player's banner:
        // the context is abandoned as it stands, the process is about to end.
        (void)juego.release();
        informar(e.what());
        return 1;
    }
}
