// The work area and the window's frame from GLFW, which raylib's desktop platform runs on: raylib
// says how big a monitor is, not what panels and docks take of it. Built without GLFW's header,
// the whole monitor and no frame are all that is known.
#include "area_trabajo.h"

#include "raylib.h"

#if defined(EDITOR_CON_GLFW)
#include <GLFW/glfw3.h>

AreaTrabajo areaDeTrabajo(int monitor) {
    int cuantos = 0;
    GLFWmonitor** monitores = glfwGetMonitors(&cuantos);
    AreaTrabajo area;
    if (monitores != nullptr && monitor >= 0 && monitor < cuantos)
        glfwGetMonitorWorkarea(monitores[monitor], &area.x, &area.y, &area.ancho, &area.alto);
    if (area.ancho > 0 && area.alto > 0) return area;
    const Vector2 origen = GetMonitorPosition(monitor);
    return {static_cast<int>(origen.x), static_cast<int>(origen.y), GetMonitorWidth(monitor),
            GetMonitorHeight(monitor)};
}

MarcoVentana marcoDeVentana() {
    MarcoVentana marco;
    // raylib keeps its window's context current; the window manager says what it adds.
    if (GLFWwindow* ventana = glfwGetCurrentContext())
        glfwGetWindowFrameSize(ventana, &marco.izquierda, &marco.arriba, &marco.derecha,
                               &marco.abajo);
    return marco;
}
#else
AreaTrabajo areaDeTrabajo(int monitor) {
    const Vector2 origen = GetMonitorPosition(monitor);
    return {static_cast<int>(origen.x), static_cast<int>(origen.y), GetMonitorWidth(monitor),
            GetMonitorHeight(monitor)};
}

MarcoVentana marcoDeVentana() {
    return {};
}
#endif
