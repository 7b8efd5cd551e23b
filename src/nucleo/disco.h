// The file calls the safe replace and the progress file's checks make: the one seam between the
// game's files and the system. The platform carries them out (plataforma/disco_posix.cpp,
// disco_windows.cpp); the tests put a stand-in in front that can make any one of them fail.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// What a replace keeps of the file it replaces.
struct DetallesArchivo {
    bool regular = false; // not a folder, a device or a pipe
    unsigned enlaces = 1; // the names the file has (hard links)
    unsigned modo = 0;    // the permission bits
    long long dueno = -1, grupo = -1;
};

// Each call that fails says why in errno.
class Disco {
  public:
    virtual ~Disco() = default;
    // An existing file opened for writing only, not handed to child processes: a descriptor
    // or -1.
    virtual int abrirParaEscribir(const char* ruta) = 0;
    // A new file of our own, with `modo`: EEXIST when anything is there, a link included.
    virtual int crearNuevo(const char* ruta, unsigned modo) = 0;
    virtual bool detalles(int fd, DetallesArchivo& detalles) = 0;
    virtual bool detallesDeRuta(const char* ruta, DetallesArchivo& detalles) = 0; // links followed
    // The mode always, and the owner and group where the process may give the file away.
    virtual bool darDetalles(int fd, const DetallesArchivo& detalles) = 0;
    // A stream that writes the descriptor's bytes ("wb"); null leaves the descriptor open.
    virtual std::FILE* flujo(int fd) = 0;
    virtual bool escribir(std::FILE* f, const void* datos, std::size_t n) = 0; // all n or false
    virtual bool vaciar(std::FILE* f) = 0;              // the stream's buffer to the file
    virtual bool recortar(int fd, long long largo) = 0; // the file cut to `largo` bytes
    virtual bool sincronizar(int fd) = 0;               // the bytes on the disk
    virtual bool cerrarFlujo(std::FILE* f) = 0;         // the stream is gone either way
    virtual void cerrar(int fd) = 0;                    // a descriptor with no stream
    virtual bool renombrar(const char* desde, const char* hasta) = 0; // replacing `hasta`
    virtual bool quitar(const char* ruta) = 0;                        // EISDIR for a folder
    virtual bool sincronizarCarpeta(const char* carpeta) = 0; // the folder's entries on the disk
    // Where a symbolic link points, as written in it; false for anything that is not a link.
    virtual bool leerEnlace(const char* ruta, std::string& destino) = 0;
};

// The system's own, from the platform.
Disco& discoDelSistema();
// The one every file of the game goes through: the system's unless a test put another.
Disco& disco();
void usarDisco(Disco* otro); // null: the system's again
