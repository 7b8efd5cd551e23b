// The entry routine owns the game context and turns the way the game ended into an exit status.
#include "shell/principal.h"

#include <cstring>
#include <iostream>
#include <memory>

#include "nucleo/errores.h"
#include "base/cierre.h"
#include "base/juego.h"
#include "base/pantalla.h"
#include "data/paquete.h"
#include "data/progreso.h"
#include "data/tiempos.h"
#include "plataforma/senales.h"
#include "shell/argumentos.h"
#include "shell/escenas.h"
#include "shell/inicio_cierre.h"
#include "shell/intercambio_partida.h"
#include "shell/lista_teclas.h"
#include "shell/repeticion_partida.h"

namespace {
void informar(const char* mensaje) {
    std::cerr << mensaje;
    const std::size_t largo = std::strlen(mensaje);
    if (largo == 0 || mensaje[largo - 1] != '\n') std::cerr << '\n';
    std::cerr.flush();
}
} // namespace

EjecucionJuego::EjecucionJuego(std::unique_ptr<Juego> propio) : juego(std::move(propio)) {}

EjecucionJuego::~EjecucionJuego() {
    alTerminarLaSesion(nullptr);
}

template <class Paso> std::optional<int> EjecucionJuego::resguardado(Paso paso) {
    try {
        return paso();
    } catch (const ErrorUso& e) {
        // Nothing of the game ran: no banner either.
        (void)juego.release();
        informar(e.what());
        return 2;
    } catch (const std::exception& e) {
        // After a fatal error nothing more of the game runs, not even the player's banner:
        // the context is abandoned as it stands, the process is about to end.
        abandonadoPorError = juego != nullptr;
        (void)juego.release();
        informar(e.what());
        return 1;
    }
}

std::optional<int> EjecucionJuego::empezar(std::span<const std::string> args) {
    return resguardado([&]() -> std::optional<int> {
        const Argumentos argumentos = leerArgumentos(args);
        if (argumentos.ayuda || argumentos.version || argumentos.teclas) {
            juego->partida.jugador.despedida = false; // nothing of the game ran: no banner either
            juego.reset();
            if (argumentos.ayuda || argumentos.version)
                std::cout << (argumentos.ayuda ? textoAyuda() : textoVersion()) << std::flush;
            else
                mostrarTeclas();
            return 0;
        }
        // A pack that cannot be played is refused here, before the window opens.
        // A link's pack already downloaded is opened here too; one still to fetch comes once the
        // window shows its progress.
        if (esEnlaceJuego(argumentos.paquete))
            descarga = abrirEnlace(*juego, argumentos.paquete);
        else if (!argumentos.paquete.empty())
            abrirPaquete(*juego, argumentos.paquete);
        if (!argumentos.grabar.empty()) juego->repeticiones.archivoGrabacion = argumentos.grabar;
        if (!argumentos.repetir.empty()) juego->repeticiones.archivoRepeticion = argumentos.repetir;
        // A replay is checked against the pack it is played on: a link's once it is here.
        if (!descarga) leerRepeticionPedida(*juego);
        iniciarJuego(*juego);
        // A session that ends under the game (Windows) takes the progress with it as it stands;
        // a save that fails then has no one left to tell.
        alTerminarLaSesion([this] {
            try {
                if (juego) guardarProgreso(*juego);
            } catch (const std::exception&) {
            }
        });
        if (!descarga) seguirInicio();
        return std::nullopt;
    });
}

void EjecucionJuego::seguirInicio() {
    prepararIntercambio(*juego);
    // The clock's setting and the keys, once the window is up. The title shows no best and no
    // par, so with the title first they are read, and the pack's pars set to work in the
    // background, once its first frame is presented; a replay's run needs them at once.
    leerAjustesJuego(*juego);
    if (!juego->repeticiones.archivoRepeticion.empty()) prepararTiemposConReloj(*juego);
    abrirRepeticion(*juego);
    abrirRival(*juego);
    empezarEscenas(*juego);
}

// Frames while the link's pack downloads; then the game starts on it, or its failure is shown
// until the player has read it and the game ends with 1.
std::optional<int> EjecucionJuego::fotogramaDescarga() {
    // A close request (the window's, SIGTERM, SIGHUP) ends it as SALIR would: the download is
    // cancelled and leaves nothing; over a failure, the failure's status stands.
    if (cierrePedido(*juego)) {
        descarga.reset();
        cerrarJuego(*juego);
        juego.reset();
        return falloDescarga.empty() ? 0 : 1;
    }
    if (falloDescarga.empty()) {
        const DescargaEnCurso::Estado estado = descarga->estado();
        if (!estado.terminada) {
            dibujarDescarga(*juego, estado);
            return std::nullopt;
        }
        if (estado.error.empty()) {
            descarga.reset();
            abrirPaqueteDescargado(*juego, estado.hecho);
            leerRepeticionPedida(*juego);
            seguirInicio();
            return std::nullopt;
        }
        falloDescarga = estado.error;
        if (falloDescarga[0] >= 'a' && falloDescarga[0] <= 'z') falloDescarga[0] -= 'a' - 'A';
        informar(falloDescarga.c_str());
    }
    if (!dibujarFalloDescarga(*juego, falloDescarga)) return std::nullopt;
    cerrarJuego(*juego);
    juego.reset();
    return 1;
}

std::optional<int> EjecucionJuego::fotograma() {
    return resguardado([&]() -> std::optional<int> {
        if (descarga) return fotogramaDescarga();
        if (fotogramaJuego(*juego)) {
            prepararTiemposConReloj(
                *juego); // after the first frame (see seguirInicio); then nothing
            return std::nullopt;
        }
        cerrarJuego(*juego);
        // Destroying the context closes the streams and then says goodbye from the player.
        juego.reset();
        return 0;
    });
}

int EjecucionJuego::retencionMs() {
    return juego ? tomarRetencion(juego->escenas) : 0;
}

std::unique_ptr<Programa> crearPrograma() {
    return std::make_unique<EjecucionJuego>(std::make_unique<Juego>());
}

int ejecutarJuego(std::span<const std::string> args) {
    return ejecutarJuego(std::make_unique<Juego>(), args);
}

int ejecutarJuego(std::unique_ptr<Juego> juego, std::span<const std::string> args) {
    EjecucionJuego ejecucion(std::move(juego));
    return correrEnEscritorio(ejecucion, args);
}
