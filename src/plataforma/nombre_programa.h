// The name the program was started by, without its folder: usage lines and messages name the
// program as the player typed it, built (juego, nivel) or installed (plataformas, ...).
#pragma once

#include <cerrno>
#include <string>

inline std::string nombrePrograma(const char* porOmision) {
#if !defined(__EMSCRIPTEN__)
    // glibc's copy of the last part of argv[0], set before main.
    if (program_invocation_short_name != nullptr && *program_invocation_short_name != '\0')
        return program_invocation_short_name;
#endif
    return porOmision;
}
