// The file-system calls that put the progress file on disk, kept behind these few functions so
// that tests can make any one of them fail. The game links the real ones (disco.cpp).
#pragma once

#include <cstddef>
#include <cstdio>
#include <sys/types.h>

int abrirArchivo(const char* ruta, int banderas, mode_t modo);        // open(2): a descriptor or -1
bool escribirArchivo(std::FILE* f, const void* datos, std::size_t n); // all n bytes or false
bool vaciarArchivo(std::FILE* f);                                     // fflush
bool sincronizarArchivo(int fd);                                      // fsync
bool cerrarArchivo(std::FILE* f); // fclose: the stream is gone either way
bool renombrarArchivo(const char* desde, const char* hasta);
bool quitarArchivo(const char* ruta);         // unlink(2): false and errno (EISDIR for a folder)
bool sincronizarCarpeta(const char* carpeta); // fsync of the folder's own entries
