// The progress save's file-system calls for the tests: each one is written down and really made,
// except those a test chose to fail, which do nothing and report the chosen errno.
#include <cerrno>
#include <string>

#include "nucleo/disco.h"
#include "plataforma/archivos.h"
#include "raylib_falso.h"

using falso::estado;

namespace {
// Writes the call down; true when it is the one to fail.
bool falla(const std::string& nombre, const std::string& detalle = "") {
    auto& d = estado().disco;
    d.llamadas.push_back(detalle.empty() ? nombre : nombre + " " + detalle);
    int veces = 0;
    for (const auto& l : d.llamadas)
        if (l == nombre || l.rfind(nombre + " ", 0) == 0) ++veces;
    for (const auto& f : d.fallos)
        if (f.llamada == nombre && f.vez == veces) {
            errno = f.error;
            return true;
        }
    return false;
}
} // namespace

int abrirArchivo(const char* ruta, int banderas, mode_t modo) {
    if (falla("abrir", ruta)) return -1;
    return abrirEnElSistema(ruta, banderas, modo);
}

bool escribirArchivo(std::FILE* f, const void* datos, std::size_t n) {
    if (falla("escribir")) return false;
    return std::fwrite(datos, 1, n, f) == n;
}

bool vaciarArchivo(std::FILE* f) {
    if (falla("vaciar")) return false;
    return std::fflush(f) == 0;
}

bool sincronizarArchivo(int fd) {
    if (falla("sincronizar")) return false;
    return sincronizarEnElSistema(fd);
}

bool cerrarArchivo(std::FILE* f) {
    // A failed close still releases the stream, as fclose does.
    const bool fallo = falla("cerrar");
    return std::fclose(f) == 0 && !fallo;
}

bool renombrarArchivo(const char* desde, const char* hasta) {
    if (falla("renombrar", std::string(desde) + " " + hasta)) return false;
    return renombrarEnElSistema(desde, hasta);
}

// Not written down: the replace removes a temporary file only on its way to another call.
bool quitarArchivo(const char* ruta) {
    return quitarEnElSistema(ruta);
}

bool sincronizarCarpeta(const char* carpeta) {
    if (falla("sincronizarCarpeta", carpeta)) return false;
    return sincronizarCarpetaEnElSistema(carpeta);
}
