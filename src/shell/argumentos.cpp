// The game's command line: a table of what it takes, read in one pass, which also writes the
// help.
#include "shell/argumentos.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "nucleo/errores.h"
#include "plataforma/nombre_programa.h"
#include "nucleo/tabla_ayuda.h"

#ifndef VERSION_JUEGO
#error "VERSION_JUEGO comes from the build: the project's version"
#endif

namespace {
// Matches each argument against OPCIONES, whose entries hold pointers to members of Argumentos, so
// one loop in leerArgumentos fills the fields without naming them. The same table feeds the option
// list of the help, but the usage lines in uso are written by hand and must be kept in step with
// it. Whatever does not fit leaves through rechazar as an ErrorUso carrying the reason and that
// usage.
constexpr const char* NOMBRE_POR_OMISION = "juego";

// Each entry sets exactly one of destino and bandera: the reader tests bandera first and, when it
// is null, writes through destino unchecked.
struct OpcionLinea {
    const char* nombre;               // nullptr: the bare argument
    const char* valor;                // what it takes, for the help; nullptr: nothing
    std::string Argumentos::*destino; // where what it takes goes
    bool Argumentos::*bandera;        // or the flag it sets, when it takes nothing
    const char* ayuda;
};
constexpr OpcionLinea OPCIONES[] = {
    {nullptr, "CARPETA | ARCHIVO.dat", &Argumentos::paquete, nullptr,
     "juega ese paquete de niveles (archivonivel0.dat y los siguientes,\n"
     "hasta cuatro, y un nombre.txt si se quiere) o ese nivel solo; su\n"
     "progreso va aparte, en progreso/, y en el paquete no se escribe nada;\n"
     "o el ENLACE plataformas://HOST[:PUERTO]/paquete/HASH de un paquete\n"
     "de un servidor de intercambio, descargado una vez en tus datos"},
    {"--grabar", "ARCHIVO", &Argumentos::grabar, nullptr,
     "graba en ARCHIVO la partida del siguiente nivel que se juegue"},
    {"--repetir", "ARCHIVO", &Argumentos::repetir, nullptr,
     "abre el nivel de esa repetición y la juega; al acabar, sigue el jugador"},
    {"--teclas", nullptr, nullptr, &Argumentos::teclas,
     "muestra las teclas y el botón del mando de cada acción, y dónde se\n"
     "guardan, y termina"},
    {"--help", nullptr, nullptr, &Argumentos::ayuda, "muestra esta ayuda y termina"},
    {"--version", nullptr, nullptr, &Argumentos::version, "muestra la versión y termina"},
};

// The five spaces that open the later lines match the width of "uso: ", so the program names line
// up.
std::string uso() {
    const std::string nombre = nombrePrograma(NOMBRE_POR_OMISION);
    return "uso: " + nombre +
           " [CARPETA | ARCHIVO.dat | ENLACE] [--grabar ARCHIVO | --repetir ARCHIVO]\n" + "     " +
           nombre + " --teclas\n" + "     " + nombre + " --help | --version";
}

// Callers rely on this not returning: after an unknown option, the next statement would index past
// the table.
[[noreturn]] void rechazar(const std::string& motivo) {
    throw ErrorUso(nombrePrograma(NOMBRE_POR_OMISION) + ": " + motivo + "\n" + uso());
}
} // namespace

// The flags are looked at only after the loop, so a wrong argument throws even when --help came
// before it.
Argumentos leerArgumentos(std::span<const std::string> args) {
    Argumentos leidos;
    bool dado[std::size(OPCIONES)] = {};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" has size 1, so it counts as a bare argument, as an empty string does.
        const bool esOpcion = arg.size() > 1 && arg[0] == '-';
        std::size_t k = 0;
        for (; k < std::size(OPCIONES); ++k) {
            const char* nombre = OPCIONES[k].nombre;
            // A bare argument stops at the nameless entry. For an option the null test must come
            // first, since comparing a string with a null pointer is undefined.
            if (esOpcion ? nombre != nullptr && arg == nombre : nombre == nullptr) break;
        }
        if (k == std::size(OPCIONES))
            rechazar(esOpcion ? "opción no reconocida: " + arg : "demasiados argumentos");
        // A second bare argument finds the same entry as the first, hence the message about too
        // many.
        if (dado[k]) rechazar(esOpcion ? "opción repetida: " + arg : "demasiados argumentos");
        dado[k] = true;
        const OpcionLinea& opcion = OPCIONES[k];
        if (opcion.bandera != nullptr) {
            leidos.*opcion.bandera = true;
        } else if (opcion.nombre != nullptr) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                rechazar("a " + arg + " le falta su ARCHIVO");
            // Stepping i over the value keeps the loop from reading it as an argument: with
            // "--grabar a.rep", i goes from 0 to 1 here and the loop resumes at 2.
            leidos.*opcion.destino = args[++i];
        } else {
            // An empty paquete stands for the shipped levels, so an empty argument is refused
            // instead of passing for none.
            if (arg.empty()) rechazar("el argumento está vacío");
            leidos.*opcion.destino = arg;
        }
    }
    // Asked for the help, the version or the keys, nothing else is done, whatever else was
    // given.
    if (leidos.ayuda || leidos.version || leidos.teclas) return leidos;
    // One run is either recorded or played back.
    if (!leidos.grabar.empty() && !leidos.repetir.empty())
        rechazar("--grabar y --repetir no van juntas");
    return leidos;
}

std::string textoAyuda() {
    std::string texto = uso() + "\n\n" +
                        "Plataformas, un juego de plataformas en 2D: anda, salta y dispara de "
                        "página en página\n"
                        "hasta la bandera de cada uno de los cuatro niveles. Sin argumentos juega "
                        "los niveles del\n"
                        "juego, leídos de assets/ en la carpeta donde se arranca, con el progreso "
                        "en\n"
                        "assets/infoNiveles.dat (instalado, el lanzador plataformas arranca en\n"
                        "${XDG_DATA_HOME:-~/.local/share}/plataformas).\n\n";
    return texto + tablaOpciones(OPCIONES);
}

std::string textoVersion() {
    return nombrePrograma(NOMBRE_POR_OMISION) + " " + VERSION_JUEGO + "\n";
}
