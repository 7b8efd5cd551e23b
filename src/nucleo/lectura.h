// A small file read whole, for the core's readers: whether it was there, where a failure came,
// and its bytes up to a limit, each reader saying what that means in its own words.
#pragma once

#include <cstddef>
#include <string>

struct Lectura {
    enum class Fallo { Ninguno, NoExiste, AlAbrir, AlLeer };
    Fallo fallo = Fallo::Ninguno;
    int error = 0;     // the system's errno for the failure; 0 when it gave none
    std::string bytes; // at most `maximo` + 1: a longer file shows as such, the rest unread
};

Lectura leerArchivoEntero(const std::string& ruta, std::size_t maximo);
