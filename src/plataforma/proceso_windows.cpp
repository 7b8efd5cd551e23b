// The process's start on Windows: the wide command line in UTF-8, the parent console for a
// window program's output, and the game's folders.
#include "plataforma/proceso.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <windows.h>

#include <shellapi.h>

#include "nucleo/ruta.h"
#include "plataforma/carpetas.h"
#include "plataforma/proceso_windows.h"
#include "plataforma/texto_windows.h"

namespace fs = std::filesystem;

namespace {
// A window program has no standard output unless it was given one (a pipe or a file): then the
// console it was started from, if any, takes its text.
void escribirEnLaConsola() {
    const HANDLE salida = GetStdHandle(STD_OUTPUT_HANDLE);
    if (salida != nullptr && salida != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    (void)std::freopen("CONOUT$", "w", stdout);
    (void)std::freopen("CONOUT$", "w", stderr);
}

std::string textoDe(const fs::path& ruta) {
    const std::u8string u = ruta.u8string();
    return std::string(u.begin(), u.end());
}

// The shipped progress, copied into the player's folder when there is none: under another name
// first, then moved into place, so a half-made copy is never the progress.
void copiarProgresoInicial(const fs::path& programa, const std::string& datos) {
    constexpr const char* PROGRESO = "assets/infoNiveles.dat";
    const fs::path destino = rutaDe(datos + "/" + PROGRESO);
    std::error_code error;
    if (fs::exists(destino, error) || error) return;
    fs::create_directories(destino.parent_path(), error);
    fs::path nuevo = destino;
    nuevo += L".nuevo";
    fs::remove(nuevo, error);
    if (!fs::copy_file(programa / PROGRESO, nuevo, error)) return;
    // The copy of a read-only shipped file is the player's own to write.
    fs::permissions(nuevo, fs::perms::owner_write, fs::perm_options::add, error);
    MoveFileExW(nuevo.c_str(), destino.c_str(), MOVEFILE_WRITE_THROUGH);
}
} // namespace

std::vector<std::string> argumentosDelProceso(int, char**) {
    escribirEnLaConsola();
    int n = 0;
    LPWSTR* anchos = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::string> args;
    for (int i = 1; anchos != nullptr && i < n; ++i)
        args.push_back(utf8DeAncho(anchos[i]));
    LocalFree(anchos);
    return args;
}

void situarJuego(std::vector<std::string>& args) {
    // Every argument that is not an option names a file or folder (a pack, a replay), but a
    // link (plataformas://…), which goes as it is.
    for (std::string& arg : args) {
        if (arg.empty() || arg.front() == '-' || arg.find("://") != std::string::npos) continue;
        std::error_code error;
        const fs::path completa = fs::absolute(rutaDe(arg), error);
        if (!error) arg = textoDe(completa.lexically_normal());
    }
    const fs::path programa = rutaDe(carpetaDelPrograma());
    SetCurrentDirectoryW(programa.c_str());
    const std::string datos = carpetaDatosJugador();
    if (datos.empty()) return; // no profile: the progress stays in the game's folder
    copiarProgresoInicial(programa, datos);
    fijarCarpetaProgresoJuego(datos);
}

void terminarAlInstante(int estado) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Unlike ExitProcess, no DLL is told, and no exit handler runs.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(estado));
    ExitProcess(static_cast<UINT>(estado)); // not reached
}
