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
    juego.enPausa = false;
    StopSound(juego.sonidoMenu);
    ResumeSound(juego.sonidoAmbiente);
    DisableCursor();
    return true;
}
bool abrirVolumen(Juego& juego) {
    juego.panelVolumenAbierto = true;
    return false;
}
bool abrirTeclas(Juego& juego) {
    juego.panelTeclasAbierto = true;
    return false;
}
bool salir(Juego& juego) {
    StopSound(juego.sonidoMenu);
    juego.salidaPedida = true;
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
    return static_cast<float>(i) * (juego.altoOpcion + SEPARACION) + BORDE_CAPA + SEPARACION;
}

void menuPausa(Juego& juego) {
    Vector2 centros[NUM_OPCIONES_PAUSA];
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i)
        centros[i] = {juego.xOpcion + juego.anchoOpcion * 0.5f,
                      yOpcion(juego, i) + juego.altoOpcion * 0.5f};
    enfocarConMando(juego, EscenaMenu::Pausa, centros);
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i) {
        const float y = yOpcion(juego, i);
        const Rectangle r = {juego.xOpcion, y, juego.anchoOpcion, juego.altoOpcion};
        const bool encima = CheckCollisionPointRec(posicionPuntero(juego), r);
        DrawRectangleRec(r, encima ? COLOR_OPCION_ENCIMA : COLOR_OPCION);
        if (encima && punteroPulsado(juego)) {
            // A on CONTINUAR would otherwise be read as a jump by the next playing frame.
            juego.saltoMandoRetenido = juego.indiceFoco >= 0;
            if (OPCIONES[i].accion(juego)) return;
        }
        const char* etiqueta = juego.opcionesPausa[i];
        const int t = MeasureText(etiqueta, TAMANO_ETIQUETA);
        DrawText(etiqueta,
                 static_cast<int>(juego.xOpcion) + static_cast<int>(juego.anchoOpcion - t) / 2,
                 static_cast<int>(y) + static_cast<int>(juego.altoOpcion - TAMANO_ETIQUETA) / 2,
                 TAMANO_ETIQUETA, WHITE);
    }
}
} // namespace

void calcularDisposicionPausa(Juego& juego) {
    const float w = juego.anchoVentana, h = juego.altoVentana;
    juego.capaPausa = {BORDE_CAPA, BORDE_CAPA, w - 2 * BORDE_CAPA, h - 2 * BORDE_CAPA};
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i)
        juego.opcionesPausa[i] = OPCIONES[i].etiqueta;
    // Four entries 20 apart, with 20 of the layer free above and below them.
    juego.anchoOpcion = (w - 2 * BORDE_CAPA) * 0.6f;
    juego.xOpcion = ((w - 2 * BORDE_CAPA) - juego.anchoOpcion) * 0.5f + BORDE_CAPA;
    juego.altoOpcion = ((h - 2 * BORDE_CAPA) - 5 * SEPARACION) * 0.25f;
}

void fotogramaPausa(Juego& juego) {
    ShowCursor();
    empezarFotograma(juego);
    DrawRectangleRec(juego.capaPausa, COLOR_CAPA);
    if (!IsSoundPlaying(juego.sonidoMenu) && !juego.silenciado) PlaySound(juego.sonidoMenu);
    if (juego.panelTeclasAbierto)
        panelTeclas(juego);
    else if (juego.panelVolumenAbierto)
        panelVolumen(juego);
    else
        menuPausa(juego);
    if (juego.salidaPedida) return; // the game ends with this frame unpresented
    presentarFotograma(juego);
    // Tested after the frame's end, so the release that paused play does not also resume it.
    // The gamepad's Start resumes play from anywhere in the pause; its B is ESC.
    if (mandoInicio()) {
        juego.panelTeclasAbierto = false;
        juego.panelVolumenAbierto = false;
        juego.enPausa = false;
        ResumeSound(juego.sonidoAmbiente);
        StopSound(juego.sonidoMenu);
    } else if (IsKeyReleased(KEY_ESCAPE) || mandoAtras()) {
        if (juego.panelTeclasAbierto) {
            juego.panelTeclasAbierto = false;
        } else if (juego.panelVolumenAbierto) {
            juego.panelVolumenAbierto = false;
        } else {
            juego.enPausa = false;
            ResumeSound(juego.sonidoAmbiente);
            StopSound(juego.sonidoMenu);
        }
    }
}
