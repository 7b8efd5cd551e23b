// `nivel resolver`: reads a level file as the game would, runs the solver and prints its verdict,
// the frames and the route as runs of keys.
#include "orden_resolver.h"

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "nucleo/carpeta_paquete.h"
#include "nucleo/repeticion.h"
#include "plataforma/nombre_programa.h"
#include "nucleo/resolutor.h"
#include "nucleo/ruta.h"

namespace {
// Runs the level command that searches for a route to the flag and reports it as text and as an
// exit status. The command checks its options, expands its argument into level files and solves
// them one by one; each file is read, searched, reported and, if asked, its route saved as a
// replay. One table of key combinations serves both directions of the text form: routes are
// written as runs of equal frames and can be parsed back into one key mask per frame. The statuses
// of the separate files are then folded into a single one by severity.
struct NombreTeclas {
    std::uint8_t teclas;
    const char* nombre;
};

// Holds the eight combinations of left, right and jump. Names must stay unique, because the reader
// adds a run for every row that matches.
constexpr NombreTeclas NOMBRES[] = {
    {0, "-"},
    {ENTRADA_IZQUIERDA, "A"},
    {ENTRADA_DERECHA, "D"},
    {ENTRADA_SALTO, "ESPACIO"},
    {ENTRADA_IZQUIERDA | ENTRADA_SALTO, "A+ESPACIO"},
    {ENTRADA_DERECHA | ENTRADA_SALTO, "D+ESPACIO"},
    {ENTRADA_IZQUIERDA | ENTRADA_DERECHA, "A+D"},
    {ENTRADA_IZQUIERDA | ENTRADA_DERECHA | ENTRADA_SALTO, "A+D+ESPACIO"},
};

const char* nombreDe(std::uint8_t teclas) {
    for (const NombreTeclas& n : NOMBRES)
        if (n.teclas == teclas) return n.nombre;
    // Reached for a mask with any other bit set; leerEntradas refuses this name, so such a route
    // does not read back.
    return "?";
}

std::string segundos(int fotogramas) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", fotogramas * static_cast<double>(DT_RESOLUTOR));
    return texto;
}

constexpr std::string_view OPCION_REPETICION = "--repeticion";

// The game reads level n from archivonivel{n-1}.dat: a replay names its level by number.
int nivelDeArchivo(const std::string& ruta) {
    const int k = numeroNivelPaquete(rutaDe(ruta).filename().string());
    // Numbers from 0 to NUM_NIVELES - 1 become levels counted from 1, which leaves 0 free to mean
    // "not a level of the game"; resolver tests for it.
    return k >= 0 && k < NUM_NIVELES ? k + 1 : 0;
}

// Where the route goes as a replay, if asked for: the file and the level it is of.
struct PedidoRepeticion {
    std::string archivo; // empty: no replay
    int nivel = 0;
};

// Returns the status for one file: 0 for a route found, 1 for an unreadable level or a replay that
// could not be written, otherwise one of the two SALIDA_ constants.
int resolverArchivo(const std::string& archivo, const PedidoRepeticion& repeticion,
                    std::ostream& salida, std::ostream& errores) {
    const auto nivel = leerNivelBinario(archivo, errores);
    if (!nivel) return 1;
    // A steady clock, so a change of system time cannot distort the figure; reading the file is
    // left out of it.
    const auto antes = std::chrono::steady_clock::now();
    const Solucion s = resolverNivel(nivel->plataformas, nivel->bandera);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - antes)
                        .count();
    const std::string busqueda =
        std::to_string(s.estadosVistos) + " estados vistos en " + std::to_string(ms) + " ms";

    if (s.veredicto == Veredicto::Alcanzable) {
        salida << "meta alcanzable en " << s.fotogramas << " fotogramas (" << segundos(s.fotogramas)
               << " s a 60 fotogramas por segundo); " << busqueda << "\n"
               << "entradas (fotogramas y teclas):\n"
               << describirEntradas(s.entradas);
        if (repeticion.archivo.empty()) return 0;
        try {
            // The verdict and route are already printed by now, so a failure here still leaves
            // them on the output, but the status becomes 1.
            escribirRepeticion(repeticion.archivo, repeticionDeRuta(s.entradas, repeticion.nivel,
                                                                    sumaArchivo(archivo)));
        } catch (const ErrorRepeticion& e) {
            errores << nombrePrograma("nivel") << " resolver: " << e.what() << "\n";
            return 1;
        }
        salida << "repetición del nivel " << repeticion.nivel << " escrita en "
               << repeticion.archivo << "\n";
        return 0;
    }
    // Must be told apart from the case below: a search cut short proves nothing, while one that
    // ran out of states shows the flag cannot be reached.
    if (s.limiteAlcanzado) {
        salida << "sin respuesta: la búsqueda llegó a su límite tras " << s.fotogramas
               << " fotogramas; " << busqueda << "\n";
        return SALIDA_SIN_RESPUESTA;
    }
    salida << "meta inalcanzable\n" << busqueda << "\n";
    return SALIDA_INALCANZABLE;
}

// A pack is solved level by level, each verdict under its file's name; the status is the worst
// one: a file that cannot be used, then a flag out of reach, then a search cut short.
int resolver(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    PedidoRepeticion repeticion;
    if (args.size() > 1) {
        if (args[1] != OPCION_REPETICION) {
            errores << nombrePrograma("nivel") << " resolver: opción desconocida «" << args[1]
                    << "»\n";
            return 2;
        }
        // Worked out before any solving, so a file name that gives no level number is refused
        // without waiting for a search.
        repeticion = {args[2], nivelDeArchivo(args[0])};
        if (repeticion.nivel == 0) {
            errores << nombrePrograma("nivel") << " resolver: «" << args[0]
                    << "» no es un nivel del juego (" << nombreNivelPaquete(0) << " a "
                    << nombreNivelPaquete(NUM_NIVELES - 1)
                    << "): la repetición no sabría de qué nivel es\n";
            return 2;
        }
    }
    const NivelesDe niveles = nivelesDe(args[0], errores);
    // Ordered from worst to mildest, not by number: 2 outranks 3. visto runs parallel to it, one
    // flag per status.
    constexpr int GRAVEDAD[] = {1, SALIDA_INALCANZABLE, SALIDA_SIN_RESPUESTA};
    // The first flag starts set if listing the files had trouble, so the result is 1 even when
    // every file listed is solved.
    bool visto[std::size(GRAVEDAD)] = {!niveles.bien, false, false};
    for (const std::string& archivo : niveles.archivos) {
        if (niveles.esPaquete) salida << "== " << archivo << "\n";
        const int estado = resolverArchivo(archivo, repeticion, salida, errores);
        for (std::size_t i = 0; i < std::size(GRAVEDAD); ++i)
            visto[i] = visto[i] || estado == GRAVEDAD[i];
    }
    // The first flag set wins: files ending in 0, 3 and 2 set the last two flags, and the result
    // is 2.
    for (std::size_t i = 0; i < std::size(GRAVEDAD); ++i)
        if (visto[i]) return GRAVEDAD[i];
    return 0;
}
} // namespace

// Masks D, D, D, none give "3 D" and "1 -" on separate lines; an empty route gives an empty text.
std::string describirEntradas(const std::vector<std::uint8_t>& entradas) {
    std::string texto;
    for (std::size_t i = 0; i < entradas.size();) {
        std::size_t j = i;
        // Takes at least one frame, since j starts at i, so the outer loop always moves on.
        while (j < entradas.size() && entradas[j] == entradas[i])
            ++j;
        texto += std::to_string(j - i) + " " + nombreDe(entradas[i]) + "\n";
        i = j;
    }
    return texto;
}

// Appends to entradas without clearing it; on false, the runs of the lines before the bad one have
// already been added.
bool leerEntradas(const std::string& texto, std::vector<std::uint8_t>& entradas) {
    std::istringstream lineas(texto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        if (linea.empty()) continue;
        std::istringstream campos(linea);
        long veces = 0;
        std::string nombre, sobra;
        // A line needs a positive count, a name and nothing more: "120 D" passes, while "0 D", "D"
        // and "120 D A" fail.
        if (!(campos >> veces >> nombre) || campos >> sobra || veces <= 0) return false;
        bool conocido = false;
        for (const NombreTeclas& n : NOMBRES) {
            if (nombre != n.nombre) continue;
            entradas.insert(entradas.end(), static_cast<std::size_t>(veces), n.teclas);
            conocido = true;
        }
        if (!conocido) return false;
    }
    return true;
}

namespace {
// The limits come from the solver's constants, so the text follows them when they change. Division
// by 3600 frames a minute drops the remainder: 9000 frames would read as 2 minutes. This must stay
// above ORDEN_RESOLVER, which is built from it, as objects in one source file are initialised in
// order of definition.
const std::string AYUDA_RESOLVER =
    "resolver   busca, fotograma a fotograma (1/60 s, pantalla de 1920 x 1080) y con la\n"
    "           física del propio juego, las teclas que llevan desde la salida (0, 900) de\n"
    "           la página 1 hasta la bandera; prueba en cada fotograma izquierda, derecha o\n"
    "           ninguna, con salto o sin él, y guarda cada estado distinto una sola vez.\n"
    "           Alcanzable: escribe los fotogramas y la ruta más corta, línea a línea\n"
    "           (fotogramas y teclas), y sale con 0. «meta inalcanzable»: sale con 2.\n"
    "           Archivo que el juego no cargaría: sale con 1.\n"
    "           Límite: " +
    std::to_string(MAX_FOTOGRAMAS_RESOLUTOR) + " fotogramas (" +
    std::to_string(MAX_FOTOGRAMAS_RESOLUTOR / 3600) + " minutos de juego) y " +
    std::to_string(MAX_ESTADOS_RESOLUTOR) +
    " estados distintos\n"
    "           (unos " +
    std::to_string(MAX_ESTADOS_RESOLUTOR * BYTES_POR_ESTADO / 1'000'000) +
    " MB de memoria); no busca más allá de la página siguiente a la\n"
    "           última con plataformas o bandera. Si llega al límite sin respuesta escribe\n"
    "           «sin respuesta» y sale con 3.\n"
    "           Con una CARPETA resuelve cada nivel del paquete, uno tras otro, y sale con\n"
    "           el peor resultado: 1, luego 2, luego 3.\n"
    "           Con --repeticion SALIDA escribe además la ruta como repetición del juego\n"
    "           (plataformas --repetir SALIDA la juega); ARCHIVO.dat ha de ser uno de los\n"
    "           niveles del juego, archivonivel0.dat a archivonivel3.dat.\n";
} // namespace

const OrdenNivel ORDEN_RESOLVER = {
    "resolver",     1, resolver, "resolver ARCHIVO.dat|CARPETA [--repeticion SALIDA]",
    AYUDA_RESOLVER, 2};
