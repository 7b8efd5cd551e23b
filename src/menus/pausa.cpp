// The pause menu and its panels over the frozen picture of play. Its frames never clear the
// screen: the translucent entries are blended over what the frame buffer holds, as the shell's
// faint black layer is, so the last picture of play darkens slowly.
#include "menus/pausa.h"

#include "base/acciones.h"
#include "base/juego.h"
#include "base/cierre.h"
#include "menus/cambio_teclas.h"
#include "menus/paneles.h"
#include "menus/puntero.h"

namespace {
constexpr Color COLOR_OPCION = {0, 0, 0, 20};
constexpr Color COLOR_OPCION_ENCIMA = {255, 255, 255, 20};
constexpr int TAMANO_ETIQUETA = 40;
constexpr float BORDE_CAPA = 200.0f;
constexpr float SEPARACION = 20.0f;

// An entry's action, and what it asks of the shell.
using AccionOpcion = Pedido (*)(Juego&);

Pedido continuar(Juego& juego) {
    StopSound(juego.recursos.sonidoMenu);
    ResumeSound(juego.recursos.sonidoAmbiente);
    DisableCursor();
    return Pedido::Reanudar;
}
Pedido abrirVolumen(Juego& juego) {
    juego.menus.panelVolumenAbierto = true;
    return Pedido::Nada;
}
Pedido abrirTeclas(Juego& juego) {
    juego.menus.panelTeclasAbierto = true;
    return Pedido::Nada;
}
Pedido salir(Juego& juego) {
    StopSound(juego.recursos.sonidoMenu);
    return Pedido::Salir;
}

struct OpcionPausa {
    const char* etiqueta;
    AccionOpcion accion;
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

Rectangle rectanguloOpcion(const Juego& juego, int i) {
    return {juego.menus.xOpcion, yOpcion(juego, i), juego.menus.anchoOpcion,
            juego.menus.altoOpcion};
}

Peticion actualizarMenu(Juego& juego) {
    Vector2 centros[NUM_OPCIONES_PAUSA];
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i)
        centros[i] = {juego.menus.xOpcion + juego.menus.anchoOpcion * 0.5f,
                      yOpcion(juego, i) + juego.menus.altoOpcion * 0.5f};
    enfocarConMando(juego.menus, EscenaMenu::Pausa, centros);
    Peticion p;
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i) {
        if (!CheckCollisionPointRec(posicionPuntero(juego.menus), rectanguloOpcion(juego, i)) ||
            !punteroPulsado(juego.menus))
            continue;
        // A on CONTINUAR would otherwise be read as a jump by the next playing frame.
        p.saltoMandoRetenido = juego.menus.indiceFoco >= 0;
        p.pedido = OPCIONES[i].accion(juego);
        if (p.pedido != Pedido::Nada) {
            juego.menus.entradaDetenida = i; // its label and the later entries go undrawn
            return p;
        }
    }
    return p;
}

void dibujarMenu(const Juego& juego) {
    for (int i = 0; i < NUM_OPCIONES_PAUSA; ++i) {
        const Rectangle r = rectanguloOpcion(juego, i);
        const bool encima = CheckCollisionPointRec(posicionPuntero(juego.menus), r);
        DrawRectangleRec(r, encima ? COLOR_OPCION_ENCIMA : COLOR_OPCION);
        if (i == juego.menus.entradaDetenida) return;
        const char* etiqueta = juego.menus.opcionesPausa[i];
        const int t = MeasureText(etiqueta, TAMANO_ETIQUETA);
        DrawText(etiqueta,
                 static_cast<int>(juego.menus.xOpcion) +
                     static_cast<int>(juego.menus.anchoOpcion - t) / 2,
                 static_cast<int>(r.y) +
                     static_cast<int>(juego.menus.altoOpcion - TAMANO_ETIQUETA) / 2,
                 TAMANO_ETIQUETA, WHITE);
    }
}

EstadoMenus::VistaPausa vistaDe(const EstadoMenus& menus) {
    using Vista = EstadoMenus::VistaPausa;
    if (menus.panelTeclasAbierto)
        return menus.cambiandoTeclas ? Vista::CambioTeclas : Vista::Teclas;
    return menus.panelVolumenAbierto ? Vista::Volumen : Vista::Menu;
}

// The way play resumes from the keyboard or the gamepad: the music first, then the menu's.
void reanudarPorTecla(Juego& juego) {
    ResumeSound(juego.recursos.sonidoAmbiente);
    StopSound(juego.recursos.sonidoMenu);
}

// What follows a pause frame once it is shown, so that the release that paused play does not
// also resume it: the gamepad's Start (or the pause's button) resumes play from anywhere in the
// pause; ESC or the pause's other key (or B) closes the page or panel open, or with none open
// resumes play. While the key panel waits for a key or a button, they are all its own, and so is
// the release of the key it has just taken. True when play is to resume.
bool trasFotograma(Juego& juego) {
    EstadoMenus& menus = juego.menus;
    if (menus.casillaEsperando >= 0) return false;
    if (menus.teclaRetenida != SIN_TECLA) {
        const bool suelta = IsKeyReleased(menus.teclaRetenida);
        if (suelta || !IsKeyDown(menus.teclaRetenida)) menus.teclaRetenida = SIN_TECLA;
        if (suelta) return false;
    }
    if (mandoInicio() || botonPulsado(juego.controles, Accion::Pausa)) {
        menus.panelTeclasAbierto = false;
        menus.panelVolumenAbierto = false;
        menus.cambiandoTeclas = false;
        reanudarPorTecla(juego);
        return true;
    }
    if (!teclaSoltada(juego.controles, Accion::Pausa) && !mandoAtras()) return false;
    if (menus.cambiandoTeclas) {
        menus.cambiandoTeclas = false;
    } else if (menus.panelTeclasAbierto) {
        menus.panelTeclasAbierto = false;
    } else if (menus.panelVolumenAbierto) {
        menus.panelVolumenAbierto = false;
    } else {
        reanudarPorTecla(juego);
        return true;
    }
    return false;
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

Peticion actualizarPausa(Juego& juego) {
    EstadoMenus& menus = juego.menus;
    if (juego.escenas.continua) {
        const bool reanudada = trasFotograma(juego);
        if (cierrePedido(juego)) return {Pedido::Salir};
        if (reanudada || !juego.escenas.enPausa) return {Pedido::Partida};
    }
    ShowCursor();
    if (!IsSoundPlaying(juego.recursos.sonidoMenu) && !juego.audio.silenciado)
        PlaySound(juego.recursos.sonidoMenu);
    menus.vistaPausa = vistaDe(menus);
    menus.audioMostrado = juego.audio;
    menus.entradaDetenida = -1;
    switch (menus.vistaPausa) {
    case EstadoMenus::VistaPausa::Teclas:
        actualizarPanelTeclas(juego);
        return {};
    case EstadoMenus::VistaPausa::CambioTeclas:
        return actualizarCambioTeclas(juego);
    case EstadoMenus::VistaPausa::Volumen:
        actualizarPanelVolumen(juego);
        return {};
    case EstadoMenus::VistaPausa::Menu:
        break;
    }
    return actualizarMenu(juego);
}

void dibujarPausa(const Juego& juego) {
    switch (juego.menus.vistaPausa) {
    case EstadoMenus::VistaPausa::Teclas:
        return dibujarPanelTeclas(juego);
    case EstadoMenus::VistaPausa::CambioTeclas:
        return dibujarCambioTeclas(juego);
    case EstadoMenus::VistaPausa::Volumen:
        return dibujarPanelVolumen(juego);
    case EstadoMenus::VistaPausa::Menu:
        return dibujarMenu(juego);
    }
}
