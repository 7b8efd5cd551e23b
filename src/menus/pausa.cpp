// The pause frames never clear the screen: a faint black layer and translucent entries are
// blended over what the frame buffer holds, so the last picture of play darkens slowly.
#include "menus/pausa.h"

#include "base/juego.h"
#include "base/pantalla.h"
#include "menus/paneles.h"
#include "menus/puntero.h"

namespace {
constexpr Color COLOR_CAPA = {0, 0, 0, 3};
constexpr Color COLOR_OPCION = {0, 0, 0, 20};
constexpr Color COLOR_OPCION_ENCIMA = {255, 255, 255, 20};
constexpr int TAMANO_ETIQUETA = 40;
constexpr float BORDE_CAPA = 200.0f;
constexpr float SEPARACION = 20.0f;

// An entry's action; true stops the menu for this frame (its label and the later ones are not
// drawn).
using Accion = bool (*)(Juego&);

bool continuar(Juego& juego) {
    juego.escenas.enPausa = false;
    StopSound(juego.recursos.sonidoMenu);
    ResumeSound(juego.recursos.sonidoAmbiente);
    DisableCursor();
    return true;
}
bool abrirVolumen(Juego& juego) {
    juego.menus.panelVolumenAbierto = true;
    return false;
}
bool abrirTeclas(Juego& juego) {
    juego.menus.panelTeclasAbierto = true;
    return false;
}
bool salir(Juego& juego) {
    StopSound(juego.recursos.sonidoMenu);
    juego.escenas.salidaPedida = true;
    return true;
}

struct OpcionPausa {
    const char* etiqueta;
    Accion accion;
};
constexpr OpcionPausa OPCIONES[NUM_OPCIONES_PAUSA] = {
    {"CONTINUAR [ESC]", continuar},
    {"VOLUMEN", abrirVolumen},
    {"TECLAS", abrirTeclas},
    {"SALIR", salir},
};

float yOpcion(const Juego& juego, int i) {
    return static_cast<float>(i) * (juego.menus.altoOpcion + SEPARACION) + BORDE_CAPA + SEPARACION;
}

void menuPausa(Juego& juego) {
    Vector2 centros[NUM_OPCIONES_PAUSA];
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i)
        centros[i] = {juego.menus.xOpcion + juego.menus.anchoOpcion * 0.5f,
                      yOpcion(juego, i) + juego.menus.altoOpcion * 0.5f};
    enfocarConMando(juego.menus, EscenaMenu::Pausa, centros);
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i) {
        const float y = yOpcion(juego, i);
        const Rectangle r = {juego.menus.xOpcion, y, juego.menus.anchoOpcion,
                             juego.menus.altoOpcion};
        const bool encima = CheckCollisionPointRec(posicionPuntero(juego.menus), r);
        DrawRectangleRec(r, encima ? COLOR_OPCION_ENCIMA : COLOR_OPCION);
        if (encima && punteroPulsado(juego.menus)) {
            // A on CONTINUAR would otherwise be read as a jump by the next playing frame.
            juego.menus.saltoMandoRetenido = juego.menus.indiceFoco >= 0;
            if (OPCIONES[i].accion(juego)) return;
        }
        const char* etiqueta = juego.menus.opcionesPausa[i];
        const int t = MeasureText(etiqueta, TAMANO_ETIQUETA);
        DrawText(etiqueta,
                 static_cast<int>(juego.menus.xOpcion) +
                     static_cast<int>(juego.menus.anchoOpcion - t) / 2,
                 static_cast<int>(y) +
                     static_cast<int>(juego.menus.altoOpcion - TAMANO_ETIQUETA) / 2,
                 TAMANO_ETIQUETA, WHITE);
    }
}
} // namespace

void calcularDisposicionPausa(Juego& juego) {
    const float w = juego.pantalla.anchoVentana, h = juego.pantalla.altoVentana;
    juego.menus.capaPausa = {BORDE_CAPA, BORDE_CAPA, w - 2 * BORDE_CAPA, h - 2 * BORDE_CAPA};
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i)
        juego.menus.opcionesPausa[i] = OPCIONES[i].etiqueta;
    // Four entries 20 apart, with 20 of the layer free above and below them.
    juego.menus.anchoOpcion = (w - 2 * BORDE_CAPA) * 0.6f;
    juego.menus.xOpcion = ((w - 2 * BORDE_CAPA) - juego.menus.anchoOpcion) * 0.5f + BORDE_CAPA;
    juego.menus.altoOpcion = ((h - 2 * BORDE_CAPA) - 5 * SEPARACION) * 0.25f;
}

void fotogramaPausa(Juego& juego) {
    ShowCursor();
    empezarFotograma(juego);
    DrawRectangleRec(juego.menus.capaPausa, COLOR_CAPA);
    if (!IsSoundPlaying(juego.recursos.sonidoMenu) && !juego.audio.silenciado)
        PlaySound(juego.recursos.sonidoMenu);
    if (juego.menus.panelTeclasAbierto)
        panelTeclas(juego);
    else if (juego.menus.panelVolumenAbierto)
        panelVolumen(juego);
    else
        menuPausa(juego);
    if (juego.escenas.salidaPedida) return; // the game ends with this frame unpresented
    presentarFotograma(juego);
    // Tested after the frame's end, so the release that paused play does not also resume it.
    // The gamepad's Start resumes play from anywhere in the pause; its B is ESC.
    if (mandoInicio()) {
        juego.menus.panelTeclasAbierto = false;
        juego.menus.panelVolumenAbierto = false;
        juego.escenas.enPausa = false;
        ResumeSound(juego.recursos.sonidoAmbiente);
        StopSound(juego.recursos.sonidoMenu);
    } else if (IsKeyReleased(KEY_ESCAPE) || mandoAtras()) {
        if (juego.menus.panelTeclasAbierto) {
            juego.menus.panelTeclasAbierto = false;
        } else if (juego.menus.panelVolumenAbierto) {
            juego.menus.panelVolumenAbierto = false;
        } else {
            juego.escenas.enPausa = false;
            ResumeSound(juego.recursos.sonidoAmbiente);
            StopSound(juego.recursos.sonidoMenu);
        }
    }
}
