// The menus' own state: the title's boxes, the level-select squares, the pause menu's layout
// and panels, and the gamepad's focus among their buttons.
#pragma once

#include <string>

#include "base/estado_audio.h"
#include "nucleo/constantes.h"
#include "nucleo/controles.h"
#include "raylib.h"

inline constexpr int NUM_BOTONES_NIVEL = NUM_NIVELES + 1;
inline constexpr int NUM_OPCIONES_PAUSA = 4;

// The level-select squares: fixed pixels in a row, whatever the screen size; the fifth leads
// back to the title.
inline constexpr Rectangle BOTONES_NIVEL[NUM_BOTONES_NIVEL] = {
    {400, 480, 150, 150},  {640, 480, 150, 150},  {880, 480, 150, 150},
    {1120, 480, 150, 150}, {1360, 480, 150, 150},
};

struct EstadoMenus {
    // Title scene, set on every entry to it. A box shows the hover of the frame before: each
    // frame's hover is kept for the next.
    bool enterPulsado = false;
    Color colorCajaJugar = BLACK, colorCajaSalir = BLACK;
    Color siguienteCajaJugar = BLACK, siguienteCajaSalir = BLACK;
    Rectangle botonReinicio = {};

    // Level select.
    Rectangle botonesNivel[NUM_BOTONES_NIVEL] = {};

    // The pause menu's panels, and its layout, computed once at start-up.
    bool panelVolumenAbierto = false;
    bool panelTeclasAbierto = false;
    Rectangle capaPausa = {};
    const char* opcionesPausa[NUM_OPCIONES_PAUSA] = {};
    float anchoOpcion = 0, altoOpcion = 0, xOpcion = 0;
    // What this pause frame shows, as it stood when the frame began: a press changes what the
    // next one shows. The menu's drawing stops at the entry whose press ended the pause.
    enum class VistaPausa { Menu, Volumen, Teclas, CambioTeclas } vistaPausa = VistaPausa::Menu;
    AjustesAudio audioMostrado;
    int entradaDetenida = -1;
    // The key panel's page for changing keys (menus/cambio_teclas.h): shown or not; the place
    // waiting for a key or a button (-1: none; action x 3 + column, the third the gamepad's);
    // the line under its table; the key just taken, whose release is the page's and not the
    // pause's; and the table the shell is asked to keep.
    bool cambiandoTeclas = false;
    int casillaEsperando = -1;
    std::string avisoTeclas;
    int teclaRetenida = SIN_TECLA;
    Controles controlesPedidos;

    // The gamepad's focus: which scene it was set in, which of its buttons (-1: none, the mouse
    // points), that button's centre, and where the mouse was last seen.
    int escenaFoco = 0;
    int indiceFoco = -1;
    Vector2 puntoFoco = {0, 0};
    Vector2 ratonFoco = {0, 0};
};
