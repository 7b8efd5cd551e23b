// Read first by every file of the Windows build (-include): the few POSIX names the shared code
// uses, in their Windows form. Files are always binary; descriptors are never inherited; there
// are no symbolic links, owners or folder syncs to keep.
#pragma once

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0
#endif
#include <errno.h>
#ifndef EDQUOT
#define EDQUOT 10069 // the disk quota, as Windows' sockets number it; the C library has none
#endif

#ifdef __cplusplus
#include <cerrno>

// The mode a Windows file can keep is its read-only flag, which the new file keeps by default;
// there is no owner to give it.
inline int fchmod(int, mode_t) {
    return 0;
}
inline int fchown(int, int, int) {
    return 0;
}
// The C library's flush of a descriptor's bytes to the disk.
inline int fsync(int fd) {
    return _commit(fd);
}
// Windows' file modes keep no one from reading a file or folder, as on Linux none keeps root.
inline int geteuid() {
    return 0;
}
// No symbolic links to follow, so a link's own details are the file's.
inline int lstat(const char* ruta, struct stat* s) {
    return stat(ruta, s);
}
// The name the program was started by, as glibc keeps it: none until someone sets it (see
// plataforma/nombre_programa.h).
inline char* program_invocation_short_name = nullptr;
// The environment, as the scenario tests set it.
#include <cstdlib>
inline int setenv(const char* nombre, const char* valor, int) {
    return _putenv_s(nombre, valor);
}
inline int unsetenv(const char* nombre) {
    return _putenv_s(nombre, "");
}
// No symbolic links to follow.
inline int readlink(const char*, char*, unsigned long long) {
    errno = EINVAL;
    return -1;
}
#endif
