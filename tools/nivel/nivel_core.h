// Level files for the game: the readable text form authors write, the binary form the game
// reads (int32 count, count float32 pairs for the platforms, one pair for the flag, all
// little-endian), and the `nivel` command that converts and checks them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Punto {
    float x = 0.0f;
    float y = 0.0f;
};

struct DescripcionNivel {
    std::vector<Punto> plataformas; // top-left corners
    Punto bandera;                  // top-left corner of the goal flag
};

// Either a level or the reasons there is none; avisos never stop a level from being used.
struct LecturaNivel {
    DescripcionNivel nivel;
    std::vector<std::string> errores;
    std::vector<std::string> avisos;
    bool valida() const { return errores.empty(); }
};

inline constexpr std::size_t BYTES_CUENTA = 4;
inline constexpr std::size_t BYTES_PUNTO = 8;

// Errors name the line ("línea 3: ...").
LecturaNivel leerTexto(std::string_view texto);
// Shortest float forms, so that leerTexto gives back the very same bits.
std::string escribirTexto(const DescripcionNivel& nivel);

std::vector<std::uint8_t> codificar(const DescripcionNivel& nivel);
// Errors name the byte offset ("byte 12: ..."). Trailing bytes are an error: the game
// would read a platform record as the flag if the count were too small.
LecturaNivel decodificar(std::span<const std::uint8_t> datos);

// A command another library adds to `nivel` (the solver), run like the built-in ones.
struct OrdenNivel {
    std::string_view nombre;
    std::size_t numArgumentos;
    int (*ejecutar)(std::span<const std::string> args, std::ostream& salida, std::ostream& errores);
    std::string_view uso;                 // its usage line, "nivel NOMBRE ARGUMENTOS"
    std::string_view ayuda;               // what --help says of it
    std::size_t argumentosOpcionales = 0; // taken after the required ones, all or none
};

// Reads a level file as the game would accept it; prints the tool's messages on `errores`
// and gives nothing when the file cannot be read or used.
std::optional<DescripcionNivel> leerNivelBinario(const std::string& ruta, std::ostream& errores);

// The whole `nivel` command: args without the program name. Returns the exit status:
// 0 done, 1 bad input or unreadable file, 2 wrong usage; `--help` prints the usage and 0.
// Added commands keep their own statuses.
int ejecutarNivel(std::span<const std::string> args, std::ostream& salida, std::ostream& errores,
                  std::span<const OrdenNivel> anadidas = {});
