// What both fuzz targets share: a scratch folder with assets/ to write each input into, the
// game's diagnostics kept off the terminal, and a check that stops the run with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "base/juego.h"

namespace fuzz {

inline std::filesystem::path& carpeta() {
    static std::filesystem::path c;
    return c;
}

inline std::ostringstream& errores() {
    static std::ostringstream e;
    return e;
}

inline void borrarCarpeta() {
    std::error_code ignorado;
    std::filesystem::remove_all(carpeta(), ignorado);
}

// Moves into a fresh folder of its own (removed at the end) and captures standard error.
inline void preparar() {
    char plantilla[] = "/tmp/fuzz-XXXXXX";
    if (::mkdtemp(plantilla) == nullptr) std::abort();
    carpeta() = plantilla;
    std::filesystem::create_directories(carpeta() / "assets");
    std::filesystem::current_path(carpeta());
    std::atexit(borrarCarpeta);
    std::cerr.rdbuf(errores().rdbuf());
    std::cout.rdbuf(errores().rdbuf());
}

inline void escribir(const char* ruta, const std::uint8_t* datos, std::size_t n) {
    std::FILE* f = std::fopen(ruta, "wb");
    if (f == nullptr || std::fwrite(datos, 1, n, f) != n || std::fclose(f) != 0) std::abort();
}

// An outcome the game must never have: reported and turned into a crash libFuzzer keeps.
[[noreturn]] inline void fallo(const std::string& que) {
    std::fprintf(stderr, "FALLO: %s\n", que.c_str());
    std::abort();
}

// One context for the whole run, as in the game: every input goes through the same record.
inline Juego& juego() {
    static Juego* j = new Juego();
    return *j;
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::preparar();
    return 0;
}
