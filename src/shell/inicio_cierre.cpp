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
    prepararPantalla(juego);
    juego.anchoVentana = ANCHO_REFERENCIA;
    juego.altoVentana = ALTO_REFERENCIA;
    juego.escalaX = juego.anchoVentana / ANCHO_REFERENCIA;
    juego.escalaY = juego.altoVentana / ALTO_REFERENCIA;

    juego.ejecutando = true;
    juego.jugando = false;
    juego.enSeleccionNivel = false;
    juego.enPausa = false;
    juego.panelVolumenAbierto = false;
    juego.panelTeclasAbierto = false;

    fijarRitmo(FPS_JUEGO);
    SetExitKey(KEY_NULL);        // ESC pauses and resumes; it never asks the window to close
    BeginBlendMode(BLEND_ALPHA); // stays on for the whole run

    juego.ySuelo = static_cast<float>(static_cast<int>(ALTO_REFERENCIA) / 6) * 5.0f;
    juego.jugador.posicion = {0.0f, juego.ySuelo};

    juego.anchoPantalla = juego.escalaX * ANCHO_REFERENCIA;
    juego.mitadAncho = juego.anchoPantalla * 0.5f;
    juego.mitadAlto = juego.escalaY * ALTO_REFERENCIA * 0.5f;
    juego.camara.offset = {juego.mitadAncho, juego.mitadAlto};
    juego.camara.target = {juego.mitadAncho, juego.mitadAlto};
    juego.camara.rotation = 0.0f;
    juego.camara.zoom = 1.0f;
    juego.nPantalla = 1;
    juego.tiempoAnimacion = 0.0f;
    juego.xAnterior = 0.0f;

    calcularDisposicionPausa(juego);
    leerProgreso(juego);

    juego.nivel = {};

    recursos.cargarTexturas(juego);
    juego.silenciado = false;
    juego.volumenAmbiente = 1.0f;
    juego.volumenEfectos = 1.0f;
    recursos.cargarSonidos(juego);
    recursos.cargarFuentes(juego);

    std::cout << juego.jugador.posicion.x << "x - " << juego.jugador.posicion.y << "y \n"
              << std::endl;
    juego.fotogramaActual = 1;
    juego.nivelActual = NIVEL_NINGUNO;
}

void cerrarJuego(Juego& juego) {
    guardarProgreso(juego);
    descargarCatalogo(juego, Parte::Juego);
    liberarPantalla(juego);
    CloseAudioDevice();
    CloseWindow();
    // The file streams and then the player go with the game context, in the entry routine.
}
