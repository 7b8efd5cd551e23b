// The game's command line: a table of what it takes, read in one pass.
#include "shell/argumentos.h"

#include "nucleo/errores.h"

namespace {
constexpr const char* USO =
    "uso: juego [CARPETA | ARCHIVO.dat] [--grabar ARCHIVO | --repetir ARCHIVO]";

struct OpcionLinea {
    const char* nombre; // nullptr: the bare argument
    std::string Argumentos::*destino;
};
constexpr OpcionLinea OPCIONES[] = {
    {nullptr, &Argumentos::paquete},
    {"--grabar", &Argumentos::grabar},
    {"--repetir", &Argumentos::repetir},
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
            if (i + 1 >= args.size() || args[i + 1].empty())
                rechazar("a " + arg + " le falta su ARCHIVO");
            leidos.*OPCIONES[k].destino = args[++i];
        } else {
            if (arg.empty()) rechazar("el argumento está vacío");
            leidos.*OPCIONES[k].destino = arg;
        }
    }
    // One run is either recorded or played back.
    if (!leidos.grabar.empty() && !leidos.repetir.empty())
        rechazar("--grabar y --repetir no van juntas");
    return leidos;
}
