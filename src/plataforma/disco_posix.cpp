// The game's file calls on Linux and in the browser.
#include "nucleo/disco.h"

#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {
#if defined(__EMSCRIPTEN__)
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
#endif

DetallesArchivo detallesDe(const struct stat& s) {
    return {S_ISREG(s.st_mode), static_cast<unsigned>(s.st_nlink),
            static_cast<unsigned>(s.st_mode & 07777), static_cast<long long>(s.st_uid),
            static_cast<long long>(s.st_gid)};
}

class DiscoPosix final : public Disco {
  public:
    int abrirParaEscribir(const char* ruta) override { return ::open(ruta, O_WRONLY | O_CLOEXEC); }
    int crearNuevo(const char* ruta, unsigned modo) override {
        return ::open(ruta, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      static_cast<mode_t>(modo));
    }
    bool detalles(int fd, DetallesArchivo& detalles) override {
        struct stat s {};
        if (::fstat(fd, &s) != 0) return false;
        detalles = detallesDe(s);
        return true;
    }
    bool detallesDeRuta(const char* ruta, DetallesArchivo& detalles) override {
        struct stat s {};
        if (::stat(ruta, &s) != 0) return false;
        detalles = detallesDe(s);
        return true;
    }
    bool darDetalles(int fd, const DetallesArchivo& d) override {
        const auto dueno = static_cast<uid_t>(d.dueno);
        const auto grupo = static_cast<gid_t>(d.grupo);
        if (::fchown(fd, dueno, grupo) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), grupo);
        return ::fchmod(fd, static_cast<mode_t>(d.modo)) == 0;
    }
    std::FILE* flujo(int fd) override { return ::fdopen(fd, "wb"); }
    bool escribir(std::FILE* f, const void* datos, std::size_t n) override {
        return std::fwrite(datos, 1, n, f) == n;
    }
    bool vaciar(std::FILE* f) override { return std::fflush(f) == 0; }
    bool recortar(int fd, long long largo) override {
        return ::ftruncate(fd, static_cast<off_t>(largo)) == 0;
    }
    bool sincronizar(int fd) override { return ::fsync(fd) == 0; }
    bool cerrarFlujo(std::FILE* f) override { return std::fclose(f) == 0; }
    void cerrar(int fd) override { ::close(fd); }
    bool renombrar(const char* desde, const char* hasta) override {
        return std::rename(desde, hasta) == 0;
    }
    bool quitar(const char* ruta) override { return ::unlink(ruta) == 0; }
    bool sincronizarCarpeta(const char* carpeta) override {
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
    bool leerEnlace(const char* ruta, std::string& destino) override {
        char enlace[PATH_MAX];
        const ssize_t n = ::readlink(ruta, enlace, sizeof enlace);
        if (n < 0 || n == static_cast<ssize_t>(sizeof enlace)) return false;
        destino.assign(enlace, static_cast<std::size_t>(n));
        return true;
    }
};
} // namespace

Disco& discoDelSistema() {
    static DiscoPosix disco;
    return disco;
}
