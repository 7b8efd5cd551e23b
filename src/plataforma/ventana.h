// The window on each platform: on the desktop a borderless window exactly covering its monitor,
// with real full screen toggled from the title and back; in the browser the page's canvas.
#pragma once

struct TamanoVentana {
    int ancho, alto;
};

// The size to ask InitWindow for, given the game's own picture size: on the desktop the
// monitor's, which reads 0 x 0 before the window exists and makes raylib size it to the
// monitor; in the browser the picture's, as the canvas is the window and the browser's screen
// has nothing to do with it.
TamanoVentana ventanaPedida(TamanoVentana imagen);

// Right after InitWindow: raylib 6 turns a 0 x 0 request into exclusive full screen, so the
// window leaves it for the borderless monitor-sized one that raylib 5.5 opens by itself.
void ajustarVentanaAlMonitor();

// Between the monitor-sized window and full screen at the same size.
void alternarPantallaCompleta();

// The window system's close request, as raylib reports it after a presented frame (a page has
// none to ask for).
bool ventanaPideCierre();

// Whether the picture a frame left is still there when the next frame begins. A desktop window
// keeps it, so frames that never clear build up on it; the browser's canvas starts every frame
// anew, so such frames must be drawn into a target that keeps them.
bool imagenSeConserva();

// The frame rate: raylib keeps it on the desktop by waiting in EndDrawing; in the browser the
// page's animation frame sets the pace and raylib must not wait.
void fijarRitmo(int fotogramasPorSegundo);

// Whether the window has been hidden since the last frame was presented (the browser's tab put
// behind another, or the phone's screen turned off): play then pauses as on ESC, so that no
// step runs through the time the page was away. A desktop window is never said to be hidden.
bool ventanaSeOculto();

// On the desktop, when a fatal error leaves the game where it stood: the sound device and the
// window closed, nothing else, so that no driver thread still runs while the process ends (under
// Wine one could crash the process's end). Whatever is not open is left alone.
void cerrarDispositivosAbandonados();

// Right after every EndDrawing: the keys and the mouse the window received since the last one
// reach raylib now, as the desktop's EndDrawing takes them, so that what a frame reads after
// presenting compares the state at the last present with the state at this one. (The browser
// delivers its events between frames, where raylib would take them in at the next present and
// lose every press and release read after it.)
void entregarEntrada();
