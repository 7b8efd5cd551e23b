// The test play's game context: the reference 1920 x 1080 screen metrics, so pages, the floor
// and the wipe are exactly the game's, drawn into the window through the camera's zoom.
#include "juego_prueba.h"

#include "editor.h"
#include "gameplay/camara.h"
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
    juego.camara.zoom = v.escala;
    juego.camara.offset = {v.origenX + juego.mitadAncho * v.escala,
                           v.origenY + juego.mitadAlto * v.escala};
    juego.camara.rotation = 0.0f;
}
} // namespace

void empezarPrueba(Editor& editor) {
    Juego& juego = *editor.juego;
    const Plano& plano = editor.plano;
    juego.nivel = {};
    for (Vector2 p : plano.plataformas)
        juego.nivel.plataformas.push_back(aPunto(p));
    juego.nivel.bandera = aPunto(plano.bandera);

    juego.anchoVentana = ANCHO_REFERENCIA;
    juego.altoVentana = ALTO_REFERENCIA;
    juego.escalaX = juego.escalaY = 1.0f;
    juego.anchoPantalla = ANCHO_REFERENCIA;
    juego.mitadAncho = ANCHO_REFERENCIA * 0.5f;
    juego.mitadAlto = ALTO_REFERENCIA * 0.5f;
    juego.ySuelo = SALIDA_JUGADOR.y;
    juego.camara.target = {juego.mitadAncho, juego.mitadAlto};
    ajustarCamara(editor);

    juego.nPantalla = 1;
    juego.nivelActual = NIVEL_NINGUNO; // finishing here opens no level of the game
    juego.tiempoAnimacion = 0.0f;
    juego.fotogramaActual = 1;
    juego.xAnterior = 0.0f;
    reiniciarJugador(juego.jugador);
    juego.jugando = true;
    juego.enPausa = false;
    juego.enSeleccionNivel = false;

    editor.arrastre.indice = -1;
    editor.probando = true;
    SetTargetFPS(FPS_JUEGO);
}

void fotogramaPrueba(Editor& editor) {
    ajustarCamara(editor);
    fotogramaPartida(*editor.juego);
    const Juego& juego = *editor.juego;
    if (juego.enPausa || !juego.jugando) terminarPrueba(editor);
}

void terminarPrueba(Editor& editor) {
    Juego& juego = *editor.juego;
    StopSound(juego.sonidoAmbiente);
    juego.jugando = false;
    juego.enPausa = false;
    juego.enSeleccionNivel = false;
    ShowCursor();
    editor.probando = false;
    SetTargetFPS(FPS_EDITOR);
}
