// Which scene runs, the requests that change it, and the page wipe the display is showing.
#pragma once

#include "nucleo/repeticion.h"

// The scenes; the frame function runs one frame of the current one and changes it, nowhere else.
enum class Escena { Titulo, Seleccion, Partida, Pausa, Fin };

// The page wipe as the display shows it: the next of its eight frames (eight: all shown, the
// black being held) and the page it leaves.
struct Cortinilla {
    bool activa = false;
    int siguiente = 0;
    int paginaAnterior = 0;
};

struct EstadoEscenas {
    bool ejecutando = false;
    bool jugando = false;
    bool enSeleccionNivel = false;
    bool enPausa = false;
    bool cierreVentana = false; // the window asked to close after a frame not yet answered
    Escena escena = Escena::Titulo;
    bool entrandoTitulo = true; // the next title frame is the first since the scene was entered
    bool salidaPedida = false;  // a menu's SALIR: its frame stops there, the game ends

    // A step right: the wipe on the display, the input record of the playing frame it
    // interrupted (its step runs again once the wipe is over), and how long the display holds
    // the last frame presented before the next may follow.
    Cortinilla cortinilla;
    FotogramaGrabado entradaCruce;
    int retencionMs = 0;
};
