// The atomic replace of a file and the in-place write it falls back on.
#include "nucleo/reemplazo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "nucleo/disco.h"
#include "nucleo/motivo_sistema.h"

namespace {
constexpr const char* SUFIJO_TEMPORAL = ".tmp";

const char* verbo(ErrorReemplazo::Paso paso) {
    switch (paso) {
    case ErrorReemplazo::Paso::Crear:
        return "no se puede crear ";
    case ErrorReemplazo::Paso::Escribir:
        return "no se puede escribir ";
    case ErrorReemplazo::Paso::Renombrar:
        return "no se puede renombrar ";
    }
    return "";
}

// A fresh file of our own; one left behind by a power cut in an earlier save is replaced, and
// a link put there is removed, never followed.
int abrirTemporal(const std::string& ruta, mode_t modo) {
    constexpr int banderas = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = abrirArchivo(ruta.c_str(), banderas, modo);
    if (fd < 0 && errno == EEXIST && quitarArchivo(ruta.c_str()))
        fd = abrirArchivo(ruta.c_str(), banderas, modo);
    return fd;
}

// Drops the temporary file and reports the step, keeping the errno of the failure.
[[noreturn]] void fallar(ErrorReemplazo::Paso paso, const std::string& temporal) {
    const int error = errno;
    (void)quitarArchivo(temporal.c_str());
    throw ErrorReemplazo(paso, temporal, error);
}
} // namespace

ErrorReemplazo::ErrorReemplazo(Paso paso, const std::string& ruta, int error)
    : std::runtime_error(verbo(paso) + ruta + ": " + motivoSistema(error)), paso(paso),
      error(error) {}

std::string carpetaDe(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

bool escribirEnSuSitio(int fd, Trozos trozos, bool recortar) {
    std::FILE* f = ::fdopen(fd, "wb");
    if (f == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    bool bien = true;
    off_t largo = 0;
    for (std::span<const std::uint8_t> trozo : trozos) {
        bien = bien && escribirArchivo(f, trozo.data(), trozo.size());
        largo += static_cast<off_t>(trozo.size());
    }
    bien = bien && vaciarArchivo(f) && (!recortar || ::ftruncate(fd, largo) == 0) &&
           sincronizarArchivo(fd);
    const int error = errno;
    const bool cerrado = cerrarArchivo(f);
    if (bien) return cerrado;
    errno = error;
    return false;
}

void reemplazarArchivo(const std::string& ruta, Trozos trozos, mode_t modo,
                       const struct stat* como) {
    const std::string temporal = ruta + SUFIJO_TEMPORAL;
    const int fd = abrirTemporal(temporal, como != nullptr ? 0600 : modo);
    if (fd < 0) throw ErrorReemplazo(ErrorReemplazo::Paso::Crear, temporal, errno);
    if (como != nullptr) {
        // Owner and group where the process may give the file away; the mode always.
        if (::fchown(fd, como->st_uid, como->st_gid) != 0) (void)::fchown(fd, -1, como->st_gid);
        if (::fchmod(fd, como->st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            fallar(ErrorReemplazo::Paso::Escribir, temporal);
        }
    }
    // The bytes reach the disk before the rename, so a power cut leaves the old or the new.
    if (!escribirEnSuSitio(fd, trozos, false)) fallar(ErrorReemplazo::Paso::Escribir, temporal);
    if (!renombrarArchivo(temporal.c_str(), ruta.c_str()))
        fallar(ErrorReemplazo::Paso::Renombrar, temporal);
    // The new bytes are in place; a folder that cannot be synced changes nothing of that.
    (void)sincronizarCarpeta(carpetaDe(ruta).c_str());
}
