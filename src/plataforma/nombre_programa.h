// The name the program was started by, without its folder: usage lines and messages name the
// program as the player typed it, built (juego, nivel) or installed (plataformas, ...).
#pragma once

#include <cerrno>
#include <string>

#if defined(_WIN32)
#include <cstdlib>

// A name set by hand (the tests do), as glibc keeps the one the program was started by: none
// until someone sets it.
inline char* program_invocation_short_name = nullptr;
#endif

inline std::string nombrePrograma(const char* porOmision) {
#if defined(_WIN32)
    // One set by hand, as on Linux; else the C library's argv[0], without its folder and .exe.
    if (program_invocation_short_name != nullptr && *program_invocation_short_name != '\0')
        return program_invocation_short_name;
    if (__argv != nullptr && __argv[0] != nullptr) {
        std::string nombre = __argv[0];
        const auto barra = nombre.find_last_of("/\\");
        if (barra != std::string::npos) nombre.erase(0, barra + 1);
        if (nombre.size() > 4 && (nombre.ends_with(".exe") || nombre.ends_with(".EXE")))
            nombre.resize(nombre.size() - 4);
        if (!nombre.empty()) return nombre;
    }
#elif !defined(__EMSCRIPTEN__)
    // glibc's copy of the last part of argv[0], set before main.
    if (program_invocation_short_name != nullptr && *program_invocation_short_name != '\0')
        return program_invocation_short_name;
#endif
    return porOmision;
}
