// The real file-system calls of the progress save, linked into the game only.
#include "data/disco.h"

#include <fcntl.h>
#include <unistd.h>

int abrirArchivo(const char* ruta, int banderas, mode_t modo) {
    return ::open(ruta, banderas, modo);
}

bool escribirArchivo(std::FILE* f, const void* datos, std::size_t n) {
    return std::fwrite(datos, 1, n, f) == n;
}

bool vaciarArchivo(std::FILE* f) {
    return std::fflush(f) == 0;
}

bool sincronizarArchivo(int fd) {
    return ::fsync(fd) == 0;
}

bool cerrarArchivo(std::FILE* f) {
    return std::fclose(f) == 0;
}

bool renombrarArchivo(const char* desde, const char* hasta) {
    return std::rename(desde, hasta) == 0;
}

bool sincronizarCarpeta(const char* carpeta) {
    const int fd = ::open(carpeta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool bien = ::fsync(fd) == 0;
    ::close(fd);
    return bien;
}
