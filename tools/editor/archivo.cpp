// Opening and saving the edited level. Saving never leaves a half-written level behind: it goes
// through the game's own atomic replace (nucleo/reemplazo.h), the bytes it replaces kept first as
// a copy in the player's data folder (copias.h).
#include "archivo.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "copias.h"
#include "nucleo/disco.h"
#include "nucleo/motivo_sistema.h"
#include "nucleo/reemplazo.h"
#include "nivel_core.h"
#include "nucleo/ruta.h"

namespace {
// Opens a level file into a Nivel and writes one back, turning failed reads and failed
// replacements into ErrorArchivo. Opening decodes the bytes and refuses a level with errors.
// Saving goes in a fixed order: check that the level may ship, look at the old file, copy its
// bytes, and only then replace it. Each throw on that path comes before the replacement or from
// it.
constexpr unsigned MODO_NUEVO = 0644;

// Reads errno, so it must follow the failed call before anything else can change it.
std::string errorSistema(const std::string& que, const std::string& ruta) {
    return que + " " + ruta + ": " + motivoSistema(errno);
}

std::vector<std::uint8_t> leerBytes(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) throw ErrorArchivo(errorSistema("no se puede leer", ruta));
    std::vector<std::uint8_t> datos((std::istreambuf_iterator<char>(archivo)),
                                    std::istreambuf_iterator<char>());
    // A stream that breaks halfway still yields the bytes read so far; without this check they
    // would pass for the whole file.
    if (archivo.bad()) throw ErrorArchivo(errorSistema("no se puede leer", ruta));
    return datos;
}

// Replaces `ruta` with exactly these bytes, with the old file's mode and owner when there is
// one, or leaves it as it was.
void reemplazar(const std::string& ruta, const std::vector<std::uint8_t>& datos,
                const DetallesArchivo* como) {
    const std::span<const std::uint8_t> trozos[] = {datos};
    try {
        reemplazarArchivo(ruta, trozos, MODO_NUEVO, como);
    } catch (const ErrorReemplazo& e) {
        throw ErrorArchivo(e.what());
    }
}

} // namespace

Nivel abrirArchivoNivel(const std::string& ruta) {
    std::error_code error;
    // Only a certain absence gives a new level. If the check itself fails, error is set and the
    // read below is tried instead.
    if (!std::filesystem::exists(rutaDe(ruta), error) && !error) return nivelNuevo();
    const LecturaNivel lectura = decodificar(leerBytes(ruta));
    if (!lectura.valida()) {
        std::string mensaje = ruta + " no es un nivel listo para el juego:";
        for (const std::string& e : lectura.errores)
            mensaje += "\n  " + e;
        throw ErrorArchivo(mensaje);
    }
    return lectura.nivel;
}

std::string problemaParaEntregar(const Nivel& nivel) {
    const std::vector<Falta> faltas = faltasParaEntregar(nivel);
    return faltas.empty() ? "" : faltas.front().texto;
}

std::string guardarArchivoNivel(const std::string& ruta, const Nivel& nivel,
                                const std::string& copias) {
    const std::string problema = problemaParaEntregar(nivel);
    if (!problema.empty()) throw ErrorArchivo(problema);
    DetallesArchivo info;
    const bool existia = disco().detallesDeRuta(ruta.c_str(), info);
    std::string aviso;
    if (existia) {
        if (!info.regular) throw ErrorArchivo(ruta + " no es un archivo normal");
        const std::vector<std::uint8_t> anterior = leerBytes(ruta);
        if (copias.empty()) {
            aviso = "no hay carpeta de datos del jugador (ni XDG_DATA_HOME ni HOME) para la "
                    "copia del anterior";
        } else {
            // A failed copy becomes a warning, so a full data folder cannot keep the player from
            // saving the level itself.
            try {
                guardarCopia(copias, rutaDe(ruta).filename().string(), anterior);
            } catch (const ErrorArchivo& e) {
                aviso = std::string("no se pudo guardar la copia del anterior: ") + e.what();
            }
        }
    } else if (errno != ENOENT) {
        // Any reason but a missing file stops the save, since an old file may be there that could
        // not be copied.
        throw ErrorArchivo(errorSistema("no se puede leer", ruta));
    }
    reemplazar(ruta, codificar(nivel), existia ? &info : nullptr);
    return aviso;
}
