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
    for (char& c : carpeta)
        if (c == '\\') c = '/';
    while (!carpeta.empty() && carpeta.back() == '/')
        carpeta.pop_back();
    return carpeta + "/Plataformas";
}

namespace {
std::string progresoJuego; // set by situarJuego
} // namespace

std::string carpetaProgresoJuego() {
    return progresoJuego;
}

void fijarCarpetaProgresoJuego(const std::string& carpeta) {
    progresoJuego = carpeta.empty() ? "" : carpeta + "/";
}
