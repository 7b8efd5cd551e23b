// Close requests on Windows: the console's Ctrl+C, Ctrl+Break and close, and the session's end
// (logoff, shutdown) as the window hears it. Each is taken once after a frame, as SIGTERM on
// Linux; the session's end saves at once, since Windows ends the process when the window answers.
#include <atomic>

#include <windows.h>

#include "plataforma/senales.h"
// raylib.h and windows.h clash; the two calls used here, as raylib declares them.
extern "C" void* GetWindowHandle(void);
extern "C" bool IsWindowReady(void);

namespace {
std::atomic<int> pendientes{0};
HANDLE terminado = nullptr; // set once the game is over, for a console close waiting on it
WNDPROC procedimientoOriginal = nullptr;
HWND ventanaVigilada = nullptr;
std::function<void()> guardarAlTerminar;

BOOL WINAPI alEventoDeConsola(DWORD evento) {
    ++pendientes;
    // A closed console, a logoff or a shutdown ends the process when this returns: wait for
    // the game to finish its orderly way out (Windows allows a few seconds).
    if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT ||
        evento == CTRL_SHUTDOWN_EVENT) {
        if (terminado != nullptr) WaitForSingleObject(terminado, 4000);
    }
    return TRUE;
}

LRESULT CALLBACK procedimientoVentana(HWND ventana, UINT mensaje, WPARAM w, LPARAM l) {
    if (mensaje == WM_QUERYENDSESSION) {
        ++pendientes;
        return TRUE;
    }
    if (mensaje == WM_ENDSESSION && w) {
        // Windows ends the process once this returns: the progress goes to the disk now, and
        // the game ends here with the status of an orderly way out.
        if (guardarAlTerminar) guardarAlTerminar();
        ExitProcess(0);
    }
    return CallWindowProcW(procedimientoOriginal, ventana, mensaje, w, l);
}

// The game's window, once it exists, hears the session's end through us first.
void vigilarVentana() {
    HWND ventana = static_cast<HWND>(GetWindowHandle());
    if (ventana == nullptr || ventana == ventanaVigilada) return;
    ventanaVigilada = ventana;
    procedimientoOriginal = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        ventana, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedimientoVentana)));
}
} // namespace

bool tomarSenalDeCierre() {
    if (IsWindowReady()) vigilarVentana();
    int hay = pendientes.load();
    while (hay > 0) {
        if (pendientes.compare_exchange_weak(hay, hay - 1)) return true;
    }
    return false;
}

void alTerminarLaSesion(std::function<void()> guardar) {
    guardarAlTerminar = std::move(guardar);
}

SenalesDeCierre::SenalesDeCierre() {
    terminado = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(&alEventoDeConsola, TRUE);
}

SenalesDeCierre::~SenalesDeCierre() {
    pendientes = 0;
    if (terminado != nullptr) SetEvent(terminado);
    SetConsoleCtrlHandler(&alEventoDeConsola, FALSE);
}
