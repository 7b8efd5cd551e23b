// The bests file: an 8-byte header, then one 16-byte mark per level; anything else is refused.
#include "nucleo/mejores.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "nucleo/archivo_pequeno.h"
#include "nucleo/disco.h"

namespace {
// Keeps the best mark of each level in one fixed-size file and builds the names of the files
// beside a progress file. leerMejores fetches the bytes and decodificarMejores checks them, while
// escribirMejores encodes and saves; their failures leave as ErrorMejores. The checks run from
// magic to size, version, reserved bytes and marks, so the message tells the first thing found
// wrong.
constexpr char MAGIA[4] = {'P', 'M', 'E', 'J'};
constexpr const char* SUFIJO_APARTADO = ".danado";
constexpr ClaseArchivo MEJORES{"los mejores tiempos", true};

// Never returns, so the code after a failed check can rely on what was checked.
[[noreturn]] void danado(const std::string& nombre, const std::string& motivo) {
    throw ErrorMejores("Los mejores tiempos " + citado(nombre) +
                       " est\u00e1n da\u00f1ados: " + motivo);
}

// Little-endian, built from the last byte down: 02 01 gives 0x0102. poner writes the same order.
std::uint64_t leer(const std::uint8_t* p, int bytes) {
    std::uint64_t x = 0;
    for (int k = bytes - 1; k >= 0; --k)
        x = x << 8 | p[k];
    return x;
}

void poner(std::vector<std::uint8_t>& v, std::uint64_t x, int bytes) {
    for (int k = 0; k < bytes; ++k)
        v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
}

// Only an ending is cut: "partida.dat" gives "partida", and a name without it stays whole.
std::string sinDat(const std::string& progreso) {
    const std::string dat = ".dat";
    return progreso.ends_with(dat) ? progreso.substr(0, progreso.size() - dat.size()) : progreso;
}
} // namespace

std::vector<std::uint8_t> codificarMejores(const Mejores& m) {
    std::vector<std::uint8_t> v(std::begin(MAGIA), std::end(MAGIA));
    poner(v, VERSION_MEJORES, 2);
    poner(v, 0, 2);
    for (const MarcaNivel& marca : m.niveles) {
        // A level without a mark is written as all zeros, since the decoder refuses leftover data
        // there. The seconds travel as their bit pattern, so they come back exactly.
        std::uint64_t bits = 0;
        if (marca.hay) std::memcpy(&bits, &marca.segundos, sizeof bits);
        poner(v, marca.hay ? 1 : 0, 4);
        poner(v, marca.hay ? marca.sumaNivel : 0, 4);
        poner(v, bits, 8);
    }
    return v;
}

Mejores decodificarMejores(std::span<const std::uint8_t> datos, const std::string& nombre) {
    if (datos.size() < sizeof MAGIA || std::memcmp(datos.data(), MAGIA, sizeof MAGIA) != 0)
        danado(nombre, "no empieza por PMEJ");
    // Has to come before the reads by fixed offset below, which check no bounds themselves.
    if (datos.size() != BYTES_MEJORES)
        danado(nombre, "tiene " + std::to_string(datos.size()) + " bytes y no " +
                           std::to_string(BYTES_MEJORES));
    const auto version = leer(&datos[4], 2);
    if (version != VERSION_MEJORES)
        danado(nombre, "es de la versi\u00f3n " + std::to_string(version) + " del formato");
    if (leer(&datos[6], 2) != 0) danado(nombre, "bytes 6 y 7 reservados distintos de 0");
    Mejores m;
    for (int k = 0; k < NUM_NIVELES; ++k) {
        // Marks follow the 8-byte header: level 3 has k = 2 and starts at byte 8 + 2 x 16 = 40.
        const std::uint8_t* p = &datos[8 + k * BYTES_MARCA];
        const std::string nivel = "nivel " + std::to_string(k + 1) + ": ";
        const auto hay = leer(p, 4);
        const auto suma = static_cast<std::uint32_t>(leer(p + 4, 4));
        const std::uint64_t bits = leer(p + 8, 8);
        if (hay > 1) danado(nombre, nivel + "marca desconocida");
        if (hay == 0) {
            if (suma != 0 || bits != 0) danado(nombre, nivel + "sin tiempo pero con datos");
            continue;
        }
        double segundos;
        std::memcpy(&segundos, &bits, sizeof segundos);
        // The isfinite test is needed for NaN, which would pass both comparisons.
        if (!std::isfinite(segundos) || segundos < 0 || segundos > MAX_SEGUNDOS_MARCA)
            danado(nombre, nivel + "tiempo imposible");
        m.niveles[k] = {true, suma, segundos};
    }
    return m;
}

Mejores leerMejores(const std::string& ruta) {
    // Anything longer than the file can be is refused by its size, as it stands: no need to
    // read the rest.
    const ContenidoPequeno c =
        leerArchivoPequeno(ruta, BYTES_MEJORES, MEJORES, SiEsLargo::Devolver);
    if (!c.fallo.empty()) throw ErrorMejores(c.fallo);
    // Neither a failure nor bytes: the table starts empty, with no error.
    if (!c.bytes) return {};
    const std::vector<std::uint8_t> datos(c.bytes->begin(), c.bytes->end());
    return decodificarMejores(datos, ruta);
}

void escribirMejores(const std::string& ruta, const Mejores& m) {
    if (const auto fallo = guardarArchivoPequeno(ruta, codificarMejores(m), MEJORES))
        throw ErrorMejores(*fallo);
}

// Renames the file rather than deleting it, and returns its new name, or an empty text when the
// renaming failed.
std::string apartarMejores(const std::string& ruta) {
    const std::string apartado = ruta + SUFIJO_APARTADO;
    return disco().renombrar(ruta.c_str(), apartado.c_str()) ? apartado : "";
}

// Levels count from 1 and the array from 0. A mark set on a level whose sum has since changed
// gives null, like no mark at all. The pointer leads into m, so it must not outlive it.
const MarcaNivel* marcaVigente(const Mejores& m, int nivel, std::uint32_t sumaNivel) {
    if (nivel < 1 || nivel > NUM_NIVELES) return nullptr;
    const MarcaNivel& marca = m.niveles[nivel - 1];
    return marca.hay && marca.sumaNivel == sumaNivel ? &marca : nullptr;
}

std::string archivoMejores(const std::string& progreso) {
    return sinDat(progreso) + ".mejores";
}

// For "partida.dat" and level 2 this is "partida.mejor2.rep".
std::string archivoMejorRepeticion(const std::string& progreso, int nivel) {
    return sinDat(progreso) + ".mejor" + std::to_string(nivel) + ".rep";
}
