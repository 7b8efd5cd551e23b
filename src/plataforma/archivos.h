// The system's own calls under the safe save, on each platform: the real disk calls
// (plataforma/disco.cpp) and the tests' stand-ins for them both end here.
#pragma once

#include <sys/types.h>

int abrirEnElSistema(const char* ruta, int banderas, mode_t modo); // open(2): -1 and errno
bool sincronizarEnElSistema(int fd);                               // the bytes on the disk
// `desde` takes the place of `hasta` in one step, replacing a file there.
bool renombrarEnElSistema(const char* desde, const char* hasta);
bool quitarEnElSistema(const char* ruta);                // unlink(2)
bool sincronizarCarpetaEnElSistema(const char* carpeta); // the folder's entries on the disk
