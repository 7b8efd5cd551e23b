// The atomic replace of a file and the in-place write it falls back on.
#include "nucleo/reemplazo.h"

#include <cerrno>
#include <cstdio>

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
int abrirTemporal(const std::string& ruta, unsigned modo) {
    int fd = disco().crearNuevo(ruta.c_str(), modo);
    if (fd < 0 && errno == EEXIST && disco().quitar(ruta.c_str()))
        fd = disco().crearNuevo(ruta.c_str(), modo);
    return fd;
}

// Closes a descriptor keeping the errno of the failure that made us close it.
void cerrarTrasFallo(int fd) {
    const int error = errno;
    disco().cerrar(fd);
    errno = error;
}

// Drops the temporary file and reports the step, keeping the errno of the failure.
[[noreturn]] void fallar(ErrorReemplazo::Paso paso, const std::string& temporal) {
    const int error = errno;
    (void)disco().quitar(temporal.c_str());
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
    Disco& d = disco();
    std::FILE* f = d.flujo(fd);
    if (f == nullptr) {
        cerrarTrasFallo(fd);
        return false;
    }
    bool bien = true;
    long long largo = 0;
    for (std::span<const std::uint8_t> trozo : trozos) {
        bien = bien && d.escribir(f, trozo.data(), trozo.size());
        largo += static_cast<long long>(trozo.size());
    }
    bien = bien && d.vaciar(f) && (!recortar || d.recortar(fd, largo)) && d.sincronizar(fd);
    const int error = errno;
    const bool cerrado = d.cerrarFlujo(f);
    if (bien) return cerrado;
    errno = error;
    return false;
}

void reemplazarArchivo(const std::string& ruta, Trozos trozos, unsigned modo,
                       const DetallesArchivo* como) {
    const std::string temporal = ruta + SUFIJO_TEMPORAL;
    const int fd = abrirTemporal(temporal, como != nullptr ? 0600 : modo);
    if (fd < 0) throw ErrorReemplazo(ErrorReemplazo::Paso::Crear, temporal, errno);
    if (como != nullptr && !disco().darDetalles(fd, *como)) {
        cerrarTrasFallo(fd);
        fallar(ErrorReemplazo::Paso::Escribir, temporal);
    }
    // The bytes reach the disk before the rename, so a power cut leaves the old or the new.
    if (!escribirEnSuSitio(fd, trozos, false)) fallar(ErrorReemplazo::Paso::Escribir, temporal);
    if (!disco().renombrar(temporal.c_str(), ruta.c_str()))
        fallar(ErrorReemplazo::Paso::Renombrar, temporal);
    // The new bytes are in place; a folder that cannot be synced changes nothing of that.
    (void)disco().sincronizarCarpeta(carpetaDe(ruta).c_str());
}
