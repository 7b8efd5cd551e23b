// The copies of a level's earlier versions in the player's data folder.
#include "copias.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "archivo.h"
#include "nucleo/motivo_sistema.h"
#include "data/paquete.h"
#include "nucleo/reemplazo.h"
#include "plataforma/carpetas.h"
#include "nucleo/ruta.h"

namespace fs = std::filesystem;

namespace {

// The copies of `nombre` by their number: NOMBRE.N, N a plain decimal.
std::map<unsigned long, fs::path> numeradas(const std::string& carpeta, const std::string& nombre) {
    std::map<unsigned long, fs::path> copias;
    std::error_code error;
    // A folder that is missing or cannot be listed ends the loop through error, without an
    // exception; whatever was gathered so far is returned.
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        const std::string archivo = it->path().filename().string();
        if (archivo.size() <= nombre.size() + 1 || !archivo.starts_with(nombre + ".")) continue;
        const std::string cifras = archivo.substr(nombre.size() + 1);
        // Nine digits at most keep std::stoul in range even where unsigned long has 32 bits:
        // 999999999 is below 4294967295.
        if (cifras.size() > 9 ||
            !std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Leading zeros are accepted, so NOMBRE.1 and NOMBRE.01 share one key and the entry
        // visited last stays.
        copias[std::stoul(cifras)] = it->path();
    }
    return copias;
}
} // namespace

// Resolves the path before deriving the key, so that a relative path and an absolute one to the
// same pack share a folder. If links cannot be resolved, the absolute path is tidied as text
// instead.
std::string carpetaCopias(const std::string& paquete) {
    const std::string datos = carpetaDatosJugador();
    if (datos.empty()) return "";
    std::error_code error;
    fs::path propio = fs::weakly_canonical(fs::absolute(rutaDe(paquete), error), error);
    if (error) propio = fs::absolute(rutaDe(paquete), error).lexically_normal();
    return (rutaDe(datos) / CARPETA_COPIAS / clavePaquete(propio)).string();
}

void guardarCopia(const std::string& carpeta, const std::string& nombre,
                  std::span<const std::uint8_t> datos) {
    std::error_code error;
    fs::create_directories(rutaDe(carpeta), error);
    if (error)
        throw ErrorArchivo("no se puede crear la carpeta " + carpeta + ": " +
                           motivoSistema(error.value()));
    const auto antes = numeradas(carpeta, nombre);
    // The map is sorted by number, so its last key is the newest: after copies 3 to 7 comes 8.
    const unsigned long siguiente = antes.empty() ? 1 : antes.rbegin()->first + 1;
    const std::span<const std::uint8_t> trozos[] = {datos};
    try {
        reemplazarArchivo((rutaDe(carpeta) / (nombre + "." + std::to_string(siguiente))).string(),
                          trozos, 0644);
    } catch (const ErrorReemplazo& e) {
        throw ErrorArchivo(e.what());
    }
    // The oldest go once the newest is safely there.
    const auto ahora = numeradas(carpeta, nombre);
    // Counted on a fresh listing that includes the new copy: with 3 to 8 there, 6 - 5 = 1 goes,
    // number 3. A failed removal is ignored, as the new copy is already kept.
    int sobran = static_cast<int>(ahora.size()) - COPIAS_GUARDADAS;
    for (auto it = ahora.begin(); sobran > 0; ++it, --sobran)
        fs::remove(it->second, error);
}

// Oldest first comes from the map's numeric keys: copy 10 follows copy 9, where sorting the names
// as text would put it before.
std::vector<std::string> copiasDe(const std::string& carpeta, const std::string& nombre) {
    std::vector<std::string> rutas;
    for (const auto& [numero, ruta] : numeradas(carpeta, nombre))
        rutas.push_back(ruta.string());
    return rutas;
}
