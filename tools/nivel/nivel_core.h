// Level files for the game: the readable text form authors write, the rule a binary level file
// (its format in data/formato_nivel.h) must pass to ship with the game, and the `nivel` command
// that converts and checks them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/formato_nivel.h"

// Either a level or the reasons there is none; avisos never stop a level from being used.
struct LecturaNivel {
    Nivel nivel;
    std::vector<std::string> errores;
    std::vector<std::string> avisos;
    bool valida() const { return errores.empty(); }
};

// Errors name the line ("línea 3: ...").
LecturaNivel leerTexto(std::string_view texto);
// Shortest float forms, so that leerTexto gives back the very same bits.
std::string escribirTexto(const Nivel& nivel);

// What keeps a level from shipping although its file would be written: a coordinate that is not
// finite (the game loads it, but no player could play it) or more platforms than the count can
// say. Each names where in the file the fault would stand.
struct Falta {
    std::uint64_t byte;
    std::string texto;
};
std::vector<Falta> faltasParaEntregar(const Nivel& nivel);

// The level file read by the game's rule, then held to the stricter rule for shipping it:
// besides what the game refuses, trailing bytes (the game never reads them, and they hide a
// count too small, whose last platform the game would take for the flag) and the faults above.
// Errors name the byte offset ("byte 12: ...").
LecturaNivel decodificar(std::span<const std::uint8_t> datos);

// A command another library adds to `nivel` (the solver), run like the built-in ones.
struct OrdenNivel {
    std::string_view nombre;
    std::size_t numArgumentos;
    int (*ejecutar)(std::span<const std::string> args, std::ostream& salida, std::ostream& errores);
    std::string_view uso;                 // its usage line without the program, "NOMBRE ARGUMENTOS"
    std::string_view ayuda;               // what --help says of it
    std::size_t argumentosOpcionales = 0; // taken after the required ones, all or none
};

// Reads a level file held to the rule for shipping it; prints the tool's messages on `errores`
// and gives nothing when the file cannot be read or would not ship.
std::optional<Nivel> leerNivelBinario(const std::string& ruta, std::ostream& errores);

// The level files a path names, as the game plays it: a file is a level of its own; a pack
// folder gives archivonivel0.dat upward. A folder that is no playable pack (unreadable, no
// level 0, a gap, a fifth level) is reported on `errores` and `bien` is false; the level files it
// does hold are still given, in order, so each can be reported.
struct NivelesDe {
    std::vector<std::string> archivos;
    bool esPaquete = false;
    bool bien = true;
};
NivelesDe nivelesDe(const std::string& ruta, std::ostream& errores);

// The whole `nivel` command: args without the program name. Returns the exit status:
// 0 done, 1 bad input or unreadable file, 2 wrong usage; `--help` and `--version` print on
// `salida` and give 0. Messages name the program as it was started (plataforma/nombre_programa.h).
// Added commands keep their own statuses.
int ejecutarNivel(std::span<const std::string> args, std::ostream& salida, std::ostream& errores,
                  std::span<const OrdenNivel> anadidas = {});
