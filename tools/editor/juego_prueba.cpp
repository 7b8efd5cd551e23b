// The test play's game context: the reference 1920 x 1080 screen metrics, so pages, the floor
// and the wipe are exactly the game's, drawn into the window through the camera's zoom.
#include "juego_prueba.h"

#include "editor.h"
#include "entrada.h"
#include "publicacion.h"
#include "gameplay/camara.h"
#include "base/pantalla.h"
#include "gameplay/mundo.h"
#include "gameplay/partida.h"

namespace {

// A fresh player at the start, as the game has it before a level's first frame.
void reiniciarJugador(Jugador& j) {
    j.posicion = aVector(SALIDA_JUGADOR);
    j.direccion = 1;
    j.direccionBala = 1;
    j.balaActiva = false;
    j.enAire = false;
    j.enSuelo = false;
    j.velocidadY = 0.0f;
    j.numBalas = 50;
    j.posBala = {0.0f, 0.0f};
}

// The game's camera centres the page; zoom and offset put that page where the editor shows it.
void ajustarCamara(Editor& editor) {
    editor.vista = calcularVista(GetScreenWidth(), GetScreenHeight());
    const Vista& v = editor.vista;
    Juego& juego = *editor.juego;
    juego.partida.camara.zoom = v.escala;
    juego.partida.camara.offset = {v.origenX + juego.pantalla.mitadAncho * v.escala,
                                   v.origenY + juego.pantalla.mitadAlto * v.escala};
    juego.partida.camara.rotation = 0.0f;
}
} // namespace

void empezarPrueba(Editor& editor) {
    Juego& juego = *editor.juego;
    juego.partida.nivel = editor.plano;
    fijarMetricasReferencia(juego.pantalla);
    empezarEnPrimeraPagina(juego.partida, juego.pantalla);
    ajustarCamara(editor);
    juego.partida.nivelActual = NIVEL_NINGUNO; // finishing here opens no level of the game
    reiniciarJugador(juego.partida.jugador);
    juego.escenas.jugando = true;
    juego.escenas.enPausa = false;
    juego.escenas.enSeleccionNivel = false;
    juego.escenas.continua = false; // the first frame has no step before it

    juego.tiempos.carrera = {}; // the run recorded from its first frame, for F7
    editor.arrastre.indice = -1;
    editor.probando = true;
    SetTargetFPS(FPS_JUEGO);
}

void fotogramaPrueba(Editor& editor) {
    ajustarCamara(editor);
    Juego& juego = *editor.juego;
    const Peticion p = actualizarPartida(juego);
    // A frame of the wipe is held as the game's display holds it.
    if (p.retencionMs != 0) retenerImagen(juego.escenas, p.retencionMs);
    if (p.pedido == Pedido::Salir) {
        // A close request ends the test play first, then is treated as in the editor.
        terminarPrueba(editor);
        pedirSalida(editor);
        return;
    }
    if (p.pedido == Pedido::NivelTerminado) guardarTerminada(editor); // its proof for F7
    if (p.pedido != Pedido::Nada) return terminarPrueba(editor);      // the pause, or the flag
    empezarFotograma(juego);
    if (juego.partida.cortinilla.activa)
        dibujarCortinilla(juego.partida.cortinilla, juego.partida.camara);
    else
        dibujarMundo(juego);
    presentarFotograma(juego);
    juego.escenas.continua = true;
}

void terminarPrueba(Editor& editor) {
    Juego& juego = *editor.juego;
    StopSound(juego.recursos.sonidoAmbiente);
    juego.escenas.jugando = false;
    juego.escenas.enPausa = false;
    juego.escenas.enSeleccionNivel = false;
    ShowCursor();
    editor.probando = false;
    SetTargetFPS(FPS_EDITOR);
}
