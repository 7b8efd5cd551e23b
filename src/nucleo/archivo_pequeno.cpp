// The core's small files read and written whole (nucleo/archivo_pequeno.h).
#include "nucleo/archivo_pequeno.h"

#include <cerrno>
#include <fstream>

#include "nucleo/motivo_sistema.h"
#include "nucleo/reemplazo.h"

// Reads and saves whole files in two layers. This function reports a failure as a kind plus an
// errno, and leerArchivoPequeno turns that into the player's message or, for a missing file, into
// an empty result. guardarArchivoPequeno does the same for writing, turning the replace's
// exception into a returned message.
Lectura leerArchivoEntero(const std::string& ruta, std::size_t maximo) {
    Lectura l;
    // Cleared so that a value left by an earlier call is not reported as this file's error.
    errno = 0;
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        l.error = errno;
        l.fallo = l.error == ENOENT ? Lectura::Fallo::NoExiste : Lectura::Fallo::AlAbrir;
        return l;
    }
    char trozo[65536];
    // The last, partial block makes read fail but leaves gcount above zero, so it is still
    // appended; the following turn gets zero and stops. The loop also stops once more than maximo
    // bytes are held, which is how callers detect a long file.
    while (l.bytes.size() <= maximo && (f.read(trozo, sizeof trozo) || f.gcount() > 0))
        l.bytes.append(trozo, static_cast<std::size_t>(f.gcount()));
    // Reaching the end sets only eof and fail; bad marks a real read error.
    if (f.bad()) {
        l.error = errno;
        l.fallo = Lectura::Fallo::AlLeer;
    }
    return l;
}

std::string citado(std::string_view nombre) {
    return "\u00ab" + std::string(nombre) + "\u00bb";
}

namespace {
// "los pares" -> "Los pares": the kinds' names start with an ASCII letter.
std::string conMayuscula(std::string_view nombre) {
    std::string s(nombre);
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}
} // namespace

ContenidoPequeno leerArchivoPequeno(const std::string& ruta, std::size_t maximo, ClaseArchivo clase,
                                    SiEsLargo largo) {
    Lectura l = leerArchivoEntero(ruta, maximo);
    // Neither bytes nor message: callers tell a missing file from a failure by the empty fallo.
    if (l.fallo == Lectura::Fallo::NoExiste) return {};
    if (l.fallo != Lectura::Fallo::Ninguno)
        return {std::nullopt,
                std::string(clase.plural ? "No se pueden leer " : "No se puede leer ") +
                    std::string(clase.nombre) + " " + citado(ruta) +
                    (l.error != 0 ? ": " + motivoSistema(l.error) : std::string())};
    // A file of exactly maximo bytes is accepted.
    if (largo == SiEsLargo::Rechazar && l.bytes.size() > maximo)
        return {std::nullopt,
                conMayuscula(clase.nombre) + " " + citado(ruta) +
                    (clase.plural ? " son demasiado grandes" : " es demasiado grande")};
    return {std::move(l.bytes), {}};
}

std::optional<std::string> guardarArchivoPequeno(const std::string& ruta,
                                                 std::span<const std::uint8_t> bytes,
                                                 ClaseArchivo clase) {
    const std::span<const std::uint8_t> trozos[] = {bytes};
    try {
        reemplazarArchivo(ruta, trozos, 0666);
    } catch (const ErrorReemplazo& e) {
        return std::string(clase.plural ? "No se pudieron guardar " : "No se pudo guardar ") +
               std::string(clase.nombre) + " " + citado(ruta) + ": " + motivoSistema(e.error);
    }
    return std::nullopt;
}
