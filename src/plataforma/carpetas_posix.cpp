// The player's folders on Linux (and in the browser, which has no HOME and plays from its
// working folder).
#include <cstdlib>
#include <filesystem>

#include "plataforma/carpetas.h"

namespace fs = std::filesystem;

namespace {
// plataformas/ in the XDG folder the variable names when it is absolute, else in its default
// under HOME.
std::string carpetaXdg(const char* variable, const fs::path& porOmision) {
    constexpr const char* CARPETA_JUEGO = "plataformas";
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / CARPETA_JUEGO).string();
    const char* casa = std::getenv("HOME");
    if (casa == nullptr || casa[0] == '\0') return "";
    return (fs::path(casa) / porOmision / CARPETA_JUEGO).string();
}
} // namespace

std::string carpetaDatosJugador() {
    return carpetaXdg("XDG_DATA_HOME", fs::path(".local") / "share");
}

std::string carpetaConfiguracionJugador() {
    return carpetaXdg("XDG_CONFIG_HOME", ".config");
}

std::string carpetaDelPrograma() {
    std::error_code error;
    const fs::path propio = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : propio.parent_path().string();
}

const char* const PROGRAMA_JUEGO_VECINO = "juego";

std::string carpetaProgresoJuego() {
    return "";
}

std::optional<std::string> carpetaProgresoJuegoLanzado(bool porLanzador) {
    if (!porLanzador) return "";
    const std::string datos = carpetaDatosJugador();
    if (datos.empty()) return std::nullopt;
    return datos + "/";
}
