// The real file-system calls of the progress save, linked into the game only.
#include "data/disco.h"

#include <fcntl.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {
// In the browser the files live in memory and the progress folder is mirrored into IndexedDB
// (web/previo.js); a tab may be closed at any moment, so the mirror is written at once and
// waited for. False when the browser keeps nothing (storage refused) or the write failed.
// clang-format off
EM_ASYNC_JS(int, volcarAlNavegador, (), {
    if (!Module.almacenProgreso) return 0;
    return await new Promise(function(listo) {
        FS.syncfs(false, function(error) { listo(error ? 0 : 1); });
    });
});
// clang-format on
} // namespace
#endif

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
#if defined(__EMSCRIPTEN__)
    (void)carpeta;
    return volcarAlNavegador() != 0;
#else
    const int fd = ::open(carpeta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool bien = ::fsync(fd) == 0;
    ::close(fd);
    return bien;
#endif
}
