// The game's command line: a table of what it takes, read in one pass.
#include "shell/argumentos.h"

#include "base/errores.h"

namespace {
constexpr const char* USO = "uso: juego [CARPETA | ARCHIVO.dat]";

struct OpcionLinea {
    const char* nombre; // nullptr: the bare argument
    std::string Argumentos::*destino;
};
constexpr OpcionLinea OPCIONES[] = {
    {nullptr, &Argumentos::paquete},
};

[[noreturn]] void rechazar(const std::string& motivo) {
    throw ErrorUso("juego: " + motivo + "\n" + USO);
}
} // namespace

Argumentos leerArgumentos(std::span<const std::string> args) {
    Argumentos leidos;
    bool dado[std::size(OPCIONES)] = {};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool esOpcion = arg.size() > 1 && arg[0] == '-';
        std::size_t k = 0;
        for (; k < std::size(OPCIONES); ++k) {
            const char* nombre = OPCIONES[k].nombre;
            if (esOpcion ? nombre != nullptr && arg == nombre : nombre == nullptr) break;
        }
        if (k == std::size(OPCIONES))
            rechazar(esOpcion ? "opción no reconocida: " + arg : "demasiados argumentos");
        if (dado[k]) rechazar(esOpcion ? "opción repetida: " + arg : "demasiados argumentos");
        dado[k] = true;
        if (OPCIONES[k].nombre != nullptr) {
            if (i + 1 >= args.size()) rechazar("a " + arg + " le falta su valor");
            leidos.*OPCIONES[k].destino = args[++i];
        } else {
            if (arg.empty()) rechazar("el argumento está vacío");
            leidos.*OPCIONES[k].destino = arg;
        }
    }
    return leidos;
}
