// The desktop's work area and the window's frame as the stand-in for raylib's platform says
// them (falso::Estado): the editor's program asks GLFW instead.
#include "area_trabajo.h"
#include "raylib_falso.h"

AreaTrabajo areaDeTrabajo(int) {
    const falso::Estado& e = falso::estado();
    if (e.areaTrabajo.width > 0 && e.areaTrabajo.height > 0)
        return {static_cast<int>(e.areaTrabajo.x), static_cast<int>(e.areaTrabajo.y),
                static_cast<int>(e.areaTrabajo.width), static_cast<int>(e.areaTrabajo.height)};
    return {static_cast<int>(e.origenMonitor.x), static_cast<int>(e.origenMonitor.y),
            e.anchoMonitor, e.altoMonitor};
}

MarcoVentana marcoDeVentana() {
    const falso::Estado& e = falso::estado();
    return {e.marco[0], e.marco[1], e.marco[2], e.marco[3]};
}
