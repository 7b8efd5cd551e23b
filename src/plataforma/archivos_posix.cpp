// The safe save's system calls on Linux and in the browser.
#include "plataforma/archivos.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {
// In the browser the files live in memory and the progress folder is mirrored into IndexedDB
// (web/previo.js); a tab may be closed at any moment, so the mirror is written at once. The
// browser writes it after this frame: false when it keeps nothing (storage refused), and a
// write that fails later is told to the page (Module.guardadoFallido), which says so.
// clang-format off
EM_JS(int, volcarAlNavegador, (), {
    if (!Module.almacenProgreso) return 0;
    FS.syncfs(false, function(error) {
        if (error && Module.guardadoFallido) Module.guardadoFallido(String(error));
    });
    return 1;
});
// clang-format on
} // namespace
#endif

int abrirEnElSistema(const char* ruta, int banderas, mode_t modo) {
    return ::open(ruta, banderas, modo);
}

bool sincronizarEnElSistema(int fd) {
    return ::fsync(fd) == 0;
}

bool renombrarEnElSistema(const char* desde, const char* hasta) {
    return std::rename(desde, hasta) == 0;
}

bool quitarEnElSistema(const char* ruta) {
    return ::unlink(ruta) == 0;
}

bool sincronizarCarpetaEnElSistema(const char* carpeta) {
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
