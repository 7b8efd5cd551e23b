// The clock's files read by the level tool as the game reads them: the bests beside a pack's
// progress, the pars by level file checksum (the shipped file, then the player's cache, then the
// solver itself for a level neither holds). Run from the game's folder, where the game keeps
// them: progress and bests are named from there.
#include "orden_tiempos.h"

#include <filesystem>
#include <ostream>

#include "nucleo/carpeta_paquete.h"
#include "nucleo/mejores.h"
#include "nucleo/pares.h"
#include "nucleo/repeticion.h"
#include "nucleo/ruta.h"
#include "nucleo/tiempo.h"
#include "plataforma/nombre_programa.h"
#include "nucleo/resolutor.h"

namespace {
constexpr const char* NOMBRE_POR_OMISION = "nivel";
constexpr const char* SIN_TIEMPO = "\u2014";
constexpr const char* CARPETA_ENVIADOS = "assets"; // the shipped levels, a pack of four

int fallar(std::ostream& errores, const std::string& mensaje) {
    errores << nombrePrograma(NOMBRE_POR_OMISION) << ": " << mensaje << '\n';
    return 1;
}

Pares leerParesAvisando(const std::string& ruta, std::ostream& errores) {
    try {
        return leerPares(ruta);
    } catch (const ErrorPares& e) {
        errores << nombrePrograma(NOMBRE_POR_OMISION) << ": " << e.what() << '\n';
        return {};
    }
}

// The solver's fewest frames for a level file (SIN_PAR when there is no way, or none found).
int resolverPar(const Nivel& nivel) {
    const Solucion s = resolverNivel(nivel.plataformas, nivel.bandera);
    return s.veredicto == Veredicto::Alcanzable ? s.fotogramas : SIN_PAR;
}

std::string textoPar(int fotogramas) {
    return fotogramas == SIN_PAR ? SIN_TIEMPO : textoTiempo(tiempoFotogramasResolutor(fotogramas));
}

int tiempos(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    namespace fs = std::filesystem;
    std::string ruta = CARPETA_ENVIADOS;
    std::string progreso = ARCHIVO_PROGRESO;
    if (!args.empty()) {
        ruta = args[0];
        std::error_code error;
        const fs::path propia = fs::canonical(rutaDe(ruta), error);
        if (error)
            return fallar(errores,
                          "no se puede leer " + ruta + ": " + motivoSistema(error.value()));
        progreso = archivoProgresoPaquete(propia);
    }
    const NivelesDe niveles = nivelesDe(ruta, errores);
    if (!niveles.bien || niveles.archivos.empty()) return 1;

    Mejores mejores;
    try {
        mejores = leerMejores(archivoMejores(progreso));
    } catch (const ErrorMejores& e) {
        fallar(errores, e.what()); // shown as no best, as the game would
    }
    const Pares enviados = leerParesAvisando(ARCHIVO_PARES_ENVIADOS, errores);
    const Pares propios = leerParesAvisando(ARCHIVO_PARES_PROPIOS, errores);
    int estado = 0;
    for (std::size_t k = 0; k < niveles.archivos.size() && k < NUM_NIVELES; ++k) {
        const std::string& archivo = niveles.archivos[k];
        const auto nivel = leerNivelBinario(archivo, errores);
        if (!nivel) {
            estado = 1;
            continue;
        }
        const std::uint32_t suma = sumaArchivo(archivo);
        const int n = static_cast<int>(k) + 1;
        const MarcaNivel* mejor = marcaVigente(mejores, n, suma);
        int par;
        if (auto p = enviados.find(suma); p != enviados.end())
            par = p->second;
        else if (auto q = propios.find(suma); q != propios.end())
            par = q->second;
        else
            par = resolverPar(*nivel);
        salida << n << ' ' << (mejor ? textoTiempo(mejor->segundos) : SIN_TIEMPO) << ' '
               << textoPar(par) << '\n';
    }
    return estado;
}

// Every level of a folder solved, their pars written as the game's par file.
int pares(std::span<const std::string> args, std::ostream&, std::ostream& errores) {
    const NivelesDe niveles = nivelesDe(args[0], errores);
    if (!niveles.bien) return 1;
    Pares resultado;
    for (const std::string& archivo : niveles.archivos) {
        const auto nivel = leerNivelBinario(archivo, errores);
        if (!nivel) return 1;
        resultado[sumaArchivo(archivo)] = resolverPar(*nivel);
    }
    try {
        escribirPares(args[1], resultado);
    } catch (const ErrorPares& e) {
        return fallar(errores, e.what());
    }
    return 0;
}
} // namespace

const OrdenNivel ORDEN_TIEMPOS = {
    "tiempos",
    0,
    tiempos,
    "tiempos [PAQUETE]",
    "tiempos    el mejor tiempo y el par de cada nivel, uno por línea (número, mejor o —,\n"
    "           par), de los archivos del juego: sin PAQUETE, los niveles que trae el juego;\n"
    "           se ejecuta en la carpeta del juego, donde este guarda su progreso\n",
    1};

const OrdenNivel ORDEN_PARES = {
    "pares", 2, pares, "pares CARPETA SALIDA",
    "pares      resuelve cada nivel de CARPETA y escribe sus pares en SALIDA, como los lee el\n"
    "           juego\n"};
