// `--grabar ARCHIVO` and `--repetir ARCHIVO`, one of them at most.
#include "shell/argumentos_repeticion.h"

#include <string_view>

#include "base/juego.h"

// Accepts no arguments, or one option with its file, and writes to juego only after every check
// has passed, so a false return leaves it untouched.
bool leerArgumentosRepeticion(int argc, const char* const* argv, Juego& juego, std::string& error) {
    if (argc <= 1) return true;
    const std::string_view opcion = argv[1];
    if (opcion != "--grabar" && opcion != "--repetir") {
        error = "argumento no reconocido: " + std::string(opcion);
        return false;
    }
    // argc counts the program's name too, so option and file make 3.
    if (argc > 3) {
        error = "demasiados argumentos";
        return false;
    }
    if (argc < 3 || argv[2][0] == '\0') {
        error = std::string(opcion) + " necesita un ARCHIVO";
        return false;
    }
    (opcion == "--grabar" ? juego.archivoGrabacion : juego.archivoRepeticion) = argv[2];
    return true;
}
