// A small file read whole (nucleo/lectura.h).
#include "nucleo/lectura.h"

#include <cerrno>
#include <fstream>

// Appends the file in 64 KiB chunks; gcount keeps the last, short one, whose read reports failure.
// errno is cleared first so that an older value cannot pass for the reason the opening failed.
Lectura leerArchivoEntero(const std::string& ruta, std::size_t maximo) {
    Lectura l;
    errno = 0;
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        l.error = errno;
        l.fallo = l.error == ENOENT ? Lectura::Fallo::NoExiste : Lectura::Fallo::AlAbrir;
        return l;
    }
    char trozo[65536];
    while (l.bytes.size() <= maximo && (f.read(trozo, sizeof trozo) || f.gcount() > 0))
        l.bytes.append(trozo, static_cast<std::size_t>(f.gcount()));
    if (f.bad()) {
        l.error = errno;
        l.fallo = Lectura::Fallo::AlLeer;
    }
    return l;
}
