// What the desktop leaves to a window on a monitor: the monitor without its panels and docks
// (the work area), and the frame the window manager draws around a window. The program asks the
// platform under raylib (area_trabajo.cpp); the tests answer with figures of their own.
#pragma once

struct AreaTrabajo {
    int x = 0, y = 0; // on the desktop, in pixels
    int ancho = 0, alto = 0;
};

// Title bar and borders around the window's own area; all 0 without a window manager.
struct MarcoVentana {
    int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
};

// Both for the monitor raylib numbers so, with the window already made (and still hidden).
AreaTrabajo areaDeTrabajo(int monitor);
MarcoVentana marcoDeVentana();
