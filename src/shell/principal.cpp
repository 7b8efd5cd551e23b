// The entry routine owns the game context and turns the way the game ended into an exit status.
#include "shell/principal.h"

#include <cstring>
#include <iostream>
#include <memory>

#include "base/cierre.h"
#include "base/errores.h"
#include "base/juego.h"
#include "data/paquete.h"
#include "shell/argumentos.h"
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

int ejecutarJuego(std::span<const std::string> args) {
    return ejecutarJuego(std::make_unique<Juego>(), args);
}

int ejecutarJuego(std::unique_ptr<Juego> juego, std::span<const std::string> args) {
    // Before any thread starts: SIGTERM and SIGHUP wait for the scene loops to ask for them.
    SenalesDeCierre senales;
    try {
        const Argumentos argumentos = leerArgumentos(args);
        if (argumentos.ayuda || argumentos.version) {
            (void)juego.release(); // nothing of the game ran: no banner either
            std::cout << (argumentos.ayuda ? textoAyuda() : textoVersion()) << std::flush;
            return 0;
        }
        // A pack that cannot be played is refused here, before the window opens.
        if (!argumentos.paquete.empty()) abrirPaquete(*juego, argumentos.paquete);
        if (!argumentos.grabar.empty()) juego->archivoGrabacion = argumentos.grabar;
        if (!argumentos.repetir.empty()) juego->archivoRepeticion = argumentos.repetir;
        leerRepeticionPedida(*juego);
        iniciarJuego(*juego);
        abrirRepeticion(*juego);
        bucleEscenas(*juego);
    } catch (const SalidaOrdenada&) {
        // Destroying the context closes the streams and then says goodbye from the player.
        juego.reset();
        return 0;
    } catch (const ErrorUso& e) {
        // Nothing of the game ran: no banner either.
        (void)juego.release();
        informar(e.what());
        return 2;
    } catch (const std::exception& e) {
        // After a fatal error nothing more of the game runs, not even the player's banner:
        // the context is abandoned as it stands, the process is about to end.
        (void)juego.release();
        informar(e.what());
        return 1;
    }
}
