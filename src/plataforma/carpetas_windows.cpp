// The player's folders on Windows: Plataformas in the roaming profile, as Windows programs keep
// their settings.
#include <string>

#include <windows.h>

#include "plataforma/carpetas.h"
#include "plataforma/texto_windows.h"
#include "plataforma/proceso_windows.h"

std::string carpetaDatosJugador() {
    const wchar_t* perfil = _wgetenv(L"APPDATA");
    if (perfil == nullptr || perfil[0] == L'\0') return "";
    std::string carpeta = utf8DeAncho(perfil);
    // Backslashes become '/' and those at the end go, so the join below has a single separator:
    // "C:\Datos\" gives "C:/Datos/Plataformas".
    for (char& c : carpeta)
        if (c == '\\') c = '/';
    while (!carpeta.empty() && carpeta.back() == '/')
        carpeta.pop_back();
    return carpeta + "/Plataformas";
}

// Windows keeps a program's settings with its other per-user files.
std::string carpetaConfiguracionJugador() {
    return carpetaDatosJugador();
}

std::string carpetaDelPrograma() {
    std::wstring ruta(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
        if (n == 0) return "";
        // A path that does not fit is cut and the call returns the full buffer size, so only a
        // smaller `n` is a whole path, counted without its final null. Otherwise the buffer
        // doubles and the call is repeated.
        if (n < ruta.size()) {
            ruta.resize(n);
            break;
        }
        ruta.resize(ruta.size() * 2);
    }
    const auto barra = ruta.find_last_of(L"\\/");
    return utf8DeAncho(barra == std::wstring::npos ? L"" : ruta.substr(0, barra));
}

const char* const PROGRAMA_JUEGO_VECINO = "plataformas.exe";

namespace {
std::string progresoJuego; // set by situarJuego
} // namespace

std::string carpetaProgresoJuego() {
    return progresoJuego;
}

// The argument is ignored: both ways of starting the game lead to the player's data folder here.
std::optional<std::string> carpetaProgresoJuegoLanzado(bool) {
    const std::string datos = carpetaDatosJugador();
    if (datos.empty()) return std::nullopt;
    return datos + "/";
}

void fijarCarpetaProgresoJuego(const std::string& carpeta) {
    // An empty folder stays empty, as "/" alone would name the root of the drive; `carpeta` comes
    // without its final '/'.
    progresoJuego = carpeta.empty() ? "" : carpeta + "/";
}
