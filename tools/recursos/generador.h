// Builds every generated asset in memory and writes them out; `generar_recursos` runs it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// Which folder a generated file goes to.
enum class Destino {
    Assets,     // the game's assets/
    Intermedio, // a WAV for `lame` to turn into the MP3 of the same name in assets/
    Iconos,     // the desktop icons, plataformas-N.png for each size N
};

struct ArchivoGenerado {
    std::string nombre; // as written: the final name, or NAME.wav for a future NAME.mp3
    std::vector<std::uint8_t> datos;
    Destino destino = Destino::Assets;
};

std::vector<ArchivoGenerado> generarRecursos();

// CRC32 as 8 lowercase hex digits. Each MP3 carries its source WAV's in an ID3 comment,
// "crc32 XXXXXXXX", so a stale MP3 can be told from a fresh one without an encoder.
std::string huella(std::span<const std::uint8_t> datos);
inline constexpr const char* ARCHIVO_HUELLAS = "huellas.txt"; // in the intermediate folder

// args: ASSETS_DIR INTERMEDIATE_DIR ICONS_DIR. Also writes ARCHIVO_HUELLAS in the intermediate
// folder, one line "NAME.wav XXXXXXXX" per future MP3. Returns the exit status (0, 1 write
// error, 2 usage).
int ejecutarGenerador(std::span<const std::string> args, std::ostream& salida,
                      std::ostream& errores);
