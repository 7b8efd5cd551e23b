// The desktop's window: borderless and monitor-sized on every raylib the game builds with.
#include "plataforma/ventana.h"

#include "raylib.h"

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

TamanoVentana ventanaPedida(TamanoVentana) {
    return {GetMonitorWidth(0), GetMonitorHeight(0)};
}

bool ventanaPideCierre() {
    return WindowShouldClose();
}

bool imagenSeConserva() {
    return true;
}

void fijarRitmo(int fotogramasPorSegundo) {
    SetTargetFPS(fotogramasPorSegundo);
}

bool ventanaSeOculto() {
    return false;
}

void entregarEntrada() {} // EndDrawing has polled the window's events already

void cerrarDispositivosAbandonados() {
    if (IsAudioDeviceReady()) CloseAudioDevice();
    if (IsWindowReady()) CloseWindow();
}
