// The core's small files (settings, pars, bests, replays) read whole and written by the safe
// replace, with the words the player reads when either fails, each kind naming itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Lectura {
    enum class Fallo { Ninguno, NoExiste, AlAbrir, AlLeer };
    Fallo fallo = Fallo::Ninguno;
    int error = 0;     // the system's errno for the failure; 0 when it gave none
    std::string bytes; // at most `maximo` + 1: a longer file shows as such, the rest unread
};

Lectura leerArchivoEntero(const std::string& ruta, std::size_t maximo);

// A file's name as every message shows it: «nombre».
std::string citado(std::string_view nombre);

// How the messages name a kind of file: "los pares", and whether the words around it agree in
// the plural.
struct ClaseArchivo {
    std::string_view nombre;
    bool plural;
};

// A small file's bytes (none when it is not there), or the message for a file that cannot be
// read or is longer than `maximo`; a kind whose reader judges a wrong size itself takes the first
// `maximo` + 1 bytes instead (SiEsLargo::Devolver).
struct ContenidoPequeno {
    std::optional<std::string> bytes;
    std::string fallo; // empty when it was read (or was not there)
};
enum class SiEsLargo { Rechazar, Devolver };
ContenidoPequeno leerArchivoPequeno(const std::string& ruta, std::size_t maximo, ClaseArchivo clase,
                                    SiEsLargo largo = SiEsLargo::Rechazar);

// Replaces the file with `bytes`, as shareable as any file the player makes (0666 less the
// umask); the message when it could not be saved, nothing when it was.
std::optional<std::string> guardarArchivoPequeno(const std::string& ruta,
                                                 std::span<const std::uint8_t> bytes,
                                                 ClaseArchivo clase);
