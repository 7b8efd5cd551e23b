// The game's file calls on Windows: names in UTF-8 through the wide calls, files always
// binary, the bytes flushed to the disk before the new file replaces the old one in one step
// (MoveFileEx, written through). There are no symbolic links, owners or folder syncs to keep.
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "nucleo/disco.h"
#include "plataforma/texto_windows.h"

namespace {
// The C library's number for a Windows error the save can meet.
int errnoDe(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// Opened with every sharing mode, so that the file open for the fallback write does not stop
// the new file from replacing it, as on Linux. A read-only file refuses a write open (EACCES),
// as on Linux one the player may not write; a new file without the owner's write bit is made
// read-only.
int abrir(const char* ruta, int banderas, unsigned modo) {
    const int acceso = banderas & (_O_RDONLY | _O_WRONLY | _O_RDWR);
    const DWORD deseado = acceso == _O_RDONLY   ? GENERIC_READ
                          : acceso == _O_WRONLY ? GENERIC_WRITE
                                                : GENERIC_READ | GENERIC_WRITE;
    DWORD como = OPEN_EXISTING;
    if ((banderas & _O_CREAT) != 0)
        como = (banderas & _O_EXCL) != 0    ? CREATE_NEW
               : (banderas & _O_TRUNC) != 0 ? CREATE_ALWAYS
                                            : OPEN_ALWAYS;
    else if ((banderas & _O_TRUNC) != 0)
        como = TRUNCATE_EXISTING;
    const DWORD atributos = (banderas & _O_CREAT) != 0 && (modo & 0200) == 0
                                ? FILE_ATTRIBUTE_READONLY
                                : FILE_ATTRIBUTE_NORMAL;
    const std::wstring nombre = anchoDeUtf8(ruta);
    // Windows refuses to write a read-only file, whoever asks; said here in so many words, as
    // Wine run by root would let root write it.
    const DWORD actuales = GetFileAttributesW(nombre.c_str());
    if (acceso != _O_RDONLY && actuales != INVALID_FILE_ATTRIBUTES &&
        (actuales & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return -1;
    }
    const HANDLE archivo =
        CreateFileW(nombre.c_str(), deseado, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, como, atributos, nullptr);
    if (archivo == INVALID_HANDLE_VALUE) {
        errno = errnoDe(GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(archivo),
                                   (acceso == _O_RDONLY ? _O_RDONLY : 0) | _O_BINARY);
    if (fd < 0) CloseHandle(archivo);
    return fd;
}

DetallesArchivo detallesDe(const struct _stat64& s) {
    return {(s.st_mode & _S_IFMT) == _S_IFREG, static_cast<unsigned>(s.st_nlink),
            static_cast<unsigned>(s.st_mode & 07777), -1, -1};
}

class DiscoWindows final : public Disco {
  public:
    int abrirParaEscribir(const char* ruta) override { return abrir(ruta, _O_WRONLY, 0); }
    int crearNuevo(const char* ruta, unsigned modo) override {
        return abrir(ruta, _O_WRONLY | _O_CREAT | _O_EXCL, modo);
    }
    bool detalles(int fd, DetallesArchivo& detalles) override {
        struct _stat64 s {};
        if (_fstat64(fd, &s) != 0) return false;
        detalles = detallesDe(s);
        return true;
    }
    bool detallesDeRuta(const char* ruta, DetallesArchivo& detalles) override {
        struct _stat64 s {};
        if (_wstat64(anchoDeUtf8(ruta).c_str(), &s) != 0) return false;
        detalles = detallesDe(s);
        return true;
    }
    // The mode a Windows file can keep is its read-only flag, which the new file keeps by
    // default; there is no owner to give it.
    bool darDetalles(int, const DetallesArchivo&) override { return true; }
    std::FILE* flujo(int fd) override { return _fdopen(fd, "wb"); }
    bool escribir(std::FILE* f, const void* datos, std::size_t n) override {
        return std::fwrite(datos, 1, n, f) == n;
    }
    bool vaciar(std::FILE* f) override { return std::fflush(f) == 0; }
    bool recortar(int fd, long long largo) override {
        const errno_t error = _chsize_s(fd, largo);
        if (error == 0) return true;
        errno = error;
        return false;
    }
    bool sincronizar(int fd) override { return _commit(fd) == 0; }
    bool cerrarFlujo(std::FILE* f) override { return std::fclose(f) == 0; }
    void cerrar(int fd) override { _close(fd); }
    bool renombrar(const char* desde, const char* hasta) override {
        if (MoveFileExW(anchoDeUtf8(desde).c_str(), anchoDeUtf8(hasta).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        errno = errnoDe(GetLastError());
        return false;
    }
    // A folder in the way is one, as on Linux: Windows calls it a refused access.
    bool quitar(const char* ruta) override {
        const std::wstring nombre = anchoDeUtf8(ruta);
        if (DeleteFileW(nombre.c_str())) return true;
        const DWORD error = GetLastError();
        const DWORD atributos = GetFileAttributesW(nombre.c_str());
        errno = atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0
                    ? EISDIR
                    : errnoDe(error);
        return false;
    }
    // The replace is written through: the folder's entry is on the disk when it returns.
    bool sincronizarCarpeta(const char*) override { return true; }
    // No symbolic links to follow.
    bool leerEnlace(const char*, std::string&) override {
        errno = EINVAL;
        return false;
    }
};
} // namespace

Disco& discoDelSistema() {
    static DiscoWindows disco;
    return disco;
}
