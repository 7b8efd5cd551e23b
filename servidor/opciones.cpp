// The options' table, their usage line and their help.
#include "opciones.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "nucleo/errores.h"
#include "nucleo/tabla_ayuda.h"
#include "plataforma/nombre_programa.h"

#ifndef VERSION_SERVIDOR
#error "VERSION_SERVIDOR comes from the build: the project's version"
#endif

namespace {
// Turns the arguments into OpcionesServidor by looking each one up in a table whose rows say which
// member takes the value; the help draws on the same table, while the usage line is written out by
// hand. Refusals go through rechazar, which throws ErrorUso with the usage appended. The address
// and the port are checked once the pass is over, and not at all when help or version was asked
// for.
constexpr const char* NOMBRE_POR_OMISION = "plataformas-servidor";

// Each row sets one of destino and bandera and leaves the other null. leerOpciones tests bandera
// first and otherwise writes through destino, so a row with neither would write through a null
// member pointer.
struct OpcionLinea {
    const char* nombre;
    const char* valor; // nullptr: a flag
    std::string OpcionesServidor::*destino;
    bool OpcionesServidor::*bandera;
    const char* ayuda;
};
constexpr OpcionLinea OPCIONES[] = {
    {"--datos", "CARPETA", &OpcionesServidor::datos, nullptr,
     "la carpeta de datos, con la base SQLite (servidor-datos si no se da)"},
    {"--puerto", "N", &OpcionesServidor::puerto, nullptr,
     "el puerto TCP (8090 si no se da; 0 elige uno libre y lo dice)"},
    {"--escuchar", "DIRECCIÓN", &OpcionesServidor::escuchar, nullptr,
     "la dirección IP en la que escucha (127.0.0.1 si no se da)"},
    {"--base", "postgresql://…", &OpcionesServidor::base, nullptr,
     "guarda los datos en esa base PostgreSQL en vez de SQLite"},
    {"--sitio", "CARPETA", &OpcionesServidor::sitio, nullptr,
     "sirve también el juego web de esa carpeta (la de ./web.sh, build/web)"},
    {"--sin-limites-de-ritmo", nullptr, nullptr, &OpcionesServidor::sinRitmo,
     "no limita cuántos registros, paquetes y marcas caben por hora (para medir)"},
    {"--help", nullptr, nullptr, &OpcionesServidor::ayuda, "muestra esta ayuda y termina"},
    {"--version", nullptr, nullptr, &OpcionesServidor::version, "muestra la versión y termina"},
};

std::string uso() {
    const std::string nombre = nombrePrograma(NOMBRE_POR_OMISION);
    return "uso: " + nombre +
           " [--datos CARPETA] [--puerto N] [--escuchar DIRECCIÓN] [--base postgresql://…]\n"
           "       [--sitio CARPETA]\n"
           "     " +
           nombre + " retirar HASH [--datos CARPETA | --base postgresql://…]\n" + "     " + nombre +
           " copia DESTINO [--datos CARPETA]\n" + "     " + nombre + " --help | --version";
}

[[noreturn]] void rechazar(const std::string& motivo) {
    throw ErrorUso(nombrePrograma(NOMBRE_POR_OMISION) + ": " + motivo + "\n" + uso());
}
} // namespace

// Each argument is matched against the table by linear search. With `--puerto 9000`, k stops at 1,
// args[1] goes to puerto and i moves on to 1, so the value is not read again as an option.
OpcionesServidor leerOpciones(std::span<const std::string> args) {
    OpcionesServidor leidas;
    bool dada[std::size(OPCIONES)] = {};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::size_t k = 0;
        while (k < std::size(OPCIONES) && arg != OPCIONES[k].nombre)
            ++k;
        // An order counts only as the first argument; further on, the same word is refused as one
        // too many. Its target may not begin with '-', so `retirar --datos x` is told that the
        // hash is missing instead of taking --datos for it.
        if (k == std::size(OPCIONES) && i == 0 && (arg == "retirar" || arg == "copia")) {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-')
                rechazar(arg == "retirar" ? "a retirar le falta el HASH"
                                          : "a copia le falta el DESTINO");
            leidas.orden = arg;
            leidas.objetivo = args[++i];
            continue;
        }
        if (k == std::size(OPCIONES))
            rechazar(arg.size() > 1 && arg[0] == '-' ? "opción no reconocida: " + arg
                                                     : "argumento de más: " + arg);
        if (dada[k]) rechazar("opción repetida: " + arg);
        dada[k] = true;
        const OpcionLinea& o = OPCIONES[k];
        if (o.bandera != nullptr) {
            leidas.*o.bandera = true;
            continue;
        }
        // An empty value is refused, so an empty base or sitio afterwards means that the option
        // was not given.
        if (i + 1 >= args.size() || args[i + 1].empty())
            rechazar("a " + arg + " le falta su " + o.valor);
        leidas.*o.destino = args[++i];
    }
    // Help and version win over a bad port or address, but an unknown or repeated option has
    // already thrown by now.
    if (leidas.ayuda || leidas.version) return leidas;
    if (!leidas.base.empty() && leidas.base.rfind("postgresql://", 0) != 0 &&
        leidas.base.rfind("postgres://", 0) != 0)
        rechazar("--base toma una dirección postgresql://");
    // Called only for its throw: the number is dropped here and puerto stays as text.
    puertoDe(leidas);
    return leidas;
}

unsigned short puertoDe(const OpcionesServidor& o) {
    const std::string& t = o.puerto;
    // The length is tested before std::stoul, so at most 99999 is converted and it cannot
    // overflow. 65536 has five digits and falls at the last test.
    if (t.empty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), ::isdigit) ||
        std::stoul(t) > 65535)
        rechazar("el puerto es un número de 0 a 65535, no «" + t + "»");
    return static_cast<unsigned short>(std::stoul(t));
}

std::string textoAyudaServidor() {
    std::string texto =
        uso() + "\n\n" +
        "El servidor de intercambio de niveles de Plataformas: publica paquetes "
        "que su autor\n"
        "ha terminado, calcula el par de cada nivel y lleva la tabla de récords "
        "con las\n"
        "partidas que vuelve a jugar. La interfaz HTTP está en docs/servidor.md.\n"
        "  retirar HASH   quita ese paquete de los listados, o esa marca de las\n"
        "                 tablas de récords (la siguiente del jugador ocupa su "
        "sitio)\n"
        "  copia DESTINO  copia la base SQLite entera en el archivo nuevo DESTINO,\n"
        "                 también con el servidor en marcha\n\n";
    return texto + tablaOpciones(OPCIONES);
}

std::string textoVersionServidor() {
    return nombrePrograma(NOMBRE_POR_OMISION) + " " + VERSION_SERVIDOR + "\n";
}
