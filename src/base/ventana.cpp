// Keeps the window borderless and monitor-sized on every raylib the game builds with; in the
// browser, the window is the canvas of the page.
#include "base/ventana.h"

#include "raylib.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "base/constantes.h"

// The page scales the canvas to fit the browser's window, letterboxed; the canvas itself is the
// reference frame, so the game draws at its own measures and emscripten maps the mouse from the
// page's pixels to the canvas's. The game sizes its window from the monitor, so on the web the
// link makes the monitor answer with the reference frame (-Wl,--wrap=GetMonitorWidth and
// GetMonitorHeight, web build only): the browser's screen has nothing to do with the canvas.
extern "C" int __wrap_GetMonitorWidth(int) {
    return static_cast<int>(ANCHO_REFERENCIA);
}
extern "C" int __wrap_GetMonitorHeight(int) {
    return static_cast<int>(ALTO_REFERENCIA);
}

void ajustarVentanaAlMonitor() {}

// Full screen is the browser's: the whole page (the canvas stays letterboxed in it), asked for
// on the key that the player has just pressed, and left the same way.
void alternarPantallaCompleta() {
    // clang-format off
    EM_ASM({
        var nada = function() {};
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(nada);
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(nada);
        }
    });
    // clang-format on
}
#else
namespace {
#if RAYLIB_VERSION_MAJOR >= 6
// Leaving full screen, raylib 6 puts the decorations back and restores the size the window had
// before; for the full screen it opened with, that is a small window in the monitor's middle.
void cubrirMonitor(int ancho, int alto, Vector2 origen) {
    SetWindowState(FLAG_WINDOW_UNDECORATED);
    SetWindowSize(ancho, alto);
    SetWindowPosition(static_cast<int>(origen.x), static_cast<int>(origen.y));
}
#endif
} // namespace

void ajustarVentanaAlMonitor() {
#if RAYLIB_VERSION_MAJOR >= 6
    if (!IsWindowFullscreen()) return;
    // The monitor is read while the window is still on it in full screen.
    const int monitor = GetCurrentMonitor();
    const int ancho = GetMonitorWidth(monitor);
    const int alto = GetMonitorHeight(monitor);
    const Vector2 origen = GetMonitorPosition(monitor);
    ToggleFullscreen();
    cubrirMonitor(ancho, alto, origen);
#endif
}

void alternarPantallaCompleta() {
    ToggleFullscreen();
#if RAYLIB_VERSION_MAJOR >= 6
    if (IsWindowFullscreen()) return;
    const int monitor = GetCurrentMonitor();
    cubrirMonitor(GetMonitorWidth(monitor), GetMonitorHeight(monitor), GetMonitorPosition(monitor));
#endif
}
#endif
