// The real file-system calls of the safe save, linked into the programs only (the tests link
// their stand-ins, tests/apoyo/disco_falso.cpp): the streams' own calls, and the system's
// through plataforma/archivos.h.
#include "nucleo/disco.h"

#include "plataforma/archivos.h"

int abrirArchivo(const char* ruta, int banderas, mode_t modo) {
    return abrirEnElSistema(ruta, banderas, modo);
}

bool escribirArchivo(std::FILE* f, const void* datos, std::size_t n) {
    return std::fwrite(datos, 1, n, f) == n;
}

bool vaciarArchivo(std::FILE* f) {
    return std::fflush(f) == 0;
}

bool sincronizarArchivo(int fd) {
    return sincronizarEnElSistema(fd);
}

bool cerrarArchivo(std::FILE* f) {
    return std::fclose(f) == 0;
}

bool renombrarArchivo(const char* desde, const char* hasta) {
    return renombrarEnElSistema(desde, hasta);
}

bool quitarArchivo(const char* ruta) {
    return quitarEnElSistema(ruta);
}

bool sincronizarCarpeta(const char* carpeta) {
    return sincronizarCarpetaEnElSistema(carpeta);
}
