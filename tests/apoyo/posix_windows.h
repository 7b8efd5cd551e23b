// Read first by every test file of the Windows build (-include): the few POSIX names the tests
// use to set up their files and environment, in their Windows form. The game's own code needs
// none of them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#ifdef __cplusplus
#include <cstdlib>

// The name the program was started by, as glibc keeps it.
#include "plataforma/nombre_programa.h"

// Windows' file modes keep no one from reading a file or folder, as on Linux none keeps root.
inline int geteuid() {
    return 0;
}
// No symbolic links to follow, so a link's own details are the file's.
inline int lstat(const char* ruta, struct stat* s) {
    return stat(ruta, s);
}
// The environment, as the scenarios set it.
inline int setenv(const char* nombre, const char* valor, int) {
    return _putenv_s(nombre, valor);
}
inline int unsetenv(const char* nombre) {
    return _putenv_s(nombre, "");
}
#endif
