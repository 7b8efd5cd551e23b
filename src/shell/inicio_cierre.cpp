// Start-up opens the window and the audio device, fixes the screen metrics, reads the
// progress and loads every asset; shutdown saves the progress and releases them all.
#include "shell/inicio_cierre.h"

#include <iostream>

#include "nucleo/constantes.h"
#include "nucleo/errores.h"
#include "base/juego.h"
#include "base/pantalla.h"
#include "plataforma/ventana.h"
#include "data/catalogo.h"
#include "data/progreso.h"
#include "gameplay/camara.h"
#include "menus/pausa.h"
#include "shell/recursos.h"

void iniciarJuego(Juego& juego) {
    // The asset files are read and decoded on worker threads while the window opens.
    CargaRecursos recursos;

    SetConfigFlags(FLAG_WINDOW_UNDECORATED);
    const TamanoVentana pedida =
        ventanaPedida({static_cast<int>(ANCHO_REFERENCIA), static_cast<int>(ALTO_REFERENCIA)});
    InitWindow(pedida.ancho, pedida.alto, "Titulo");
    if (!IsWindowReady()) throw ErrorFatal("no se pudo abrir la ventana");
    ajustarVentanaAlMonitor();
    Image icono = LoadImage(ARCHIVO_ICONO);
    SetWindowIcon(icono);
    UnloadImage(icono);
    InitAudioDevice();

    // The game is laid out in the reference frame on every monitor; only the presenting
    // step knows the window's real size.
    prepararPantalla(juego.pantalla);
    fijarMetricasReferencia(juego.pantalla);

    juego.escenas.ejecutando = true;
    juego.escenas.jugando = false;
    juego.escenas.enSeleccionNivel = false;
    juego.escenas.enPausa = false;
    juego.menus.panelVolumenAbierto = false;
    juego.menus.panelTeclasAbierto = false;

    fijarRitmo(FPS_JUEGO);
    SetExitKey(KEY_NULL);        // ESC pauses and resumes; it never asks the window to close
    BeginBlendMode(BLEND_ALPHA); // stays on for the whole run

    juego.partida.jugador.posicion = {0.0f, juego.pantalla.ySuelo};
    juego.partida.camara.offset = {juego.pantalla.mitadAncho, juego.pantalla.mitadAlto};
    juego.partida.camara.rotation = 0.0f;
    juego.partida.camara.zoom = 1.0f;
    empezarEnPrimeraPagina(juego.partida, juego.pantalla);

    calcularDisposicionPausa(juego);
    leerProgreso(juego);

    juego.partida.nivel = {};

    recursos.cargarTexturas(juego);
    juego.audio.silenciado = false;
    juego.audio.volumenAmbiente = 1.0f;
    juego.audio.volumenEfectos = 1.0f;
    recursos.cargarSonidos(juego);
    recursos.cargarFuentes(juego);

    std::cout << juego.partida.jugador.posicion.x << "x - " << juego.partida.jugador.posicion.y
              << "y \n"
              << std::endl;
    juego.partida.nivelActual = NIVEL_NINGUNO;
}

void cerrarJuego(Juego& juego) {
    guardarProgreso(juego);
    descargarCatalogo(juego.recursos, Parte::Juego);
    liberarPantalla(juego);
    CloseAudioDevice();
    CloseWindow();
    // The file streams and then the player go with the game context, in the entry routine.
}
