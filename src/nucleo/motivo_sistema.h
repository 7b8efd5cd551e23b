// Why the system refused a file operation, said in Spanish: the C library's own words for an
// errno follow the locale, which is English (or the C locale) on most players' machines.
#pragma once

#include <cerrno>
#include <string>

inline std::string motivoSistema(int numero) {
    switch (numero) {
    case ENOENT:
        return "no existe";
    case EACCES:
        return "permiso denegado";
    case EPERM:
        return "operación no permitida";
    case EISDIR:
        return "es una carpeta";
    case ENOTDIR:
        return "una parte del camino no es una carpeta";
    case EEXIST:
        return "ya existe";
    case EROFS:
        return "el sistema de archivos es de solo lectura";
    case ENOSPC:
        return "no queda espacio en el disco";
#ifdef EDQUOT // Windows' C library has no disk quota
    case EDQUOT:
        return "se ha agotado la cuota de disco";
#endif
    case EIO:
        return "error de entrada/salida del disco";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case ELOOP:
        return "demasiados enlaces simbólicos seguidos";
    case EMFILE:
    case ENFILE:
        return "demasiados archivos abiertos";
    case ENOMEM:
        return "no queda memoria";
    case EBUSY:
        return "el archivo está ocupado";
    case ETXTBSY:
        return "el programa está en uso";
    case ENOEXEC:
        return "no es un programa que se pueda ejecutar";
    case EXDEV:
        return "está en otro sistema de archivos";
    case EINVAL:
        return "argumento no válido";
    case ENXIO:
    case ENODEV:
        return "el dispositivo no existe";
    }
    return "error del sistema número " + std::to_string(numero);
}
