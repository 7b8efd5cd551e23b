// Replay files: the header, the frames, and their checks; a refused file gets the game's message.
#include "nucleo/repeticion.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "nucleo/constantes.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/motivo_sistema.h"

namespace {
// Converts replays between memory and a little-endian file: a sixteen-byte header, then five bytes
// for each frame. Decoding goes from the outside in: magic, version, header fields, total size and
// finally the frames, so each check may rely on the ones before it. The CRC-32 computed here is
// the checksum that ties a replay to the bytes of its level file.
constexpr char MAGIA[4] = {'P', 'R', 'E', 'P'};
constexpr ClaseArchivo REPETICION{"la repetici\u00f3n", false};

[[noreturn]] void danada(const std::string& nombre, const std::string& motivo) {
    throw ErrorRepeticion("La repetici\u00f3n " + citado(nombre) +
                          " est\u00e1 da\u00f1ada: " + motivo);
}

// Each byte is widened to 32 unsigned bits before its shift; as a plain int, a byte of 0x80 or
// more shifted by 24 would reach the sign bit. The bytes 01 02 00 00 give 513.
std::uint32_t leer32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void poner32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int k = 0; k < 4; ++k)
        v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
}

std::vector<std::uint8_t> leerArchivo(const std::string& ruta, std::size_t maximo,
                                      const char* que) {
    // Anything longer is refused as it stands: no need to read the rest.
    const Lectura l = leerArchivoEntero(ruta, maximo);
    // A missing file is an error here, unlike a missing par file, which reads as an empty map.
    if (l.fallo == Lectura::Fallo::NoExiste || l.fallo == Lectura::Fallo::AlAbrir)
        throw ErrorRepeticion(std::string("No se pudo abrir ") + que + " " + citado(ruta) + ": " +
                              motivoSistema(l.error));
    if (l.fallo == Lectura::Fallo::AlLeer)
        throw ErrorRepeticion(std::string("No se pudo leer ") + que + " " + citado(ruta));
    return {l.bytes.begin(), l.bytes.end()};
}

} // namespace

std::uint32_t sumaCrc32(std::span<const std::uint8_t> datos) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : datos) {
        c ^= b;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch. With no bytes at all the two inversions cancel
        // and the sum is 0.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t sumaArchivo(const std::string& ruta) {
    // Level files are small; a bigger one is read whole all the same.
    const auto datos = leerArchivo(ruta, static_cast<std::size_t>(-1), "el archivo de nivel");
    return sumaCrc32(datos);
}

// The writing order here must match the fixed offsets in decodificarRepeticion: version at 4,
// level at 6, a zero at 7, checksum at 8, frame count at 12.
std::vector<std::uint8_t> codificarRepeticion(const Repeticion& r) {
    std::vector<std::uint8_t> v(std::begin(MAGIA), std::end(MAGIA));
    v.push_back(static_cast<std::uint8_t>(VERSION_REPETICION & 0xFF));
    v.push_back(static_cast<std::uint8_t>(VERSION_REPETICION >> 8));
    v.push_back(static_cast<std::uint8_t>(r.nivel));
    v.push_back(0);
    poner32(v, r.sumaNivel);
    poner32(v, static_cast<std::uint32_t>(r.fotogramas.size()));
    for (const FotogramaGrabado& f : r.fotogramas) {
        v.push_back(f.entrada);
        std::uint32_t bits;
        // The float's bits are copied, not its value converted, so the frame time read back is
        // exactly the one recorded.
        std::memcpy(&bits, &f.dt, sizeof bits);
        poner32(v, bits);
    }
    return v;
}

Repeticion decodificarRepeticion(std::span<const std::uint8_t> datos, const std::string& nombre) {
    // The magic is judged before the header's length, so a short file of another kind is called no
    // replay instead of a damaged one. The size test keeps memcmp inside the data.
    if (datos.size() < sizeof MAGIA || std::memcmp(datos.data(), MAGIA, sizeof MAGIA) != 0)
        throw ErrorRepeticion(citado(nombre) + " no es una repetici\u00f3n de Plataformas");
    if (datos.size() < CABECERA_REPETICION) danada(nombre, "la cabecera est\u00e1 cortada");
    const unsigned version = datos[4] | unsigned{datos[5]} << 8;
    // The version comes before the remaining fields, which are only known to have this layout in
    // this version.
    if (version != VERSION_REPETICION)
        throw ErrorRepeticion("La repetici\u00f3n " + citado(nombre) + " es de la versi\u00f3n " +
                              std::to_string(version) + " del formato; este juego lee la " +
                              std::to_string(VERSION_REPETICION));
    Repeticion r;
    r.nivel = datos[6];
    if (r.nivel < 1 || r.nivel > NUM_NIVELES)
        danada(nombre, "nivel " + std::to_string(r.nivel) + " inexistente");
    if (datos[7] != 0) danada(nombre, "byte 7 reservado distinto de 0");
    r.sumaNivel = leer32(&datos[8]);
    const std::uint32_t n = leer32(&datos[12]);
    if (n > MAX_FOTOGRAMAS_REPETICION)
        danada(nombre, std::to_string(n) + " fotogramas, m\u00e1s de los " +
                           std::to_string(MAX_FOTOGRAMAS_REPETICION) + " admitidos");
    // The size must match exactly, so both missing and extra bytes are refused: 100 frames need 16
    // + 500 = 516 bytes.
    const std::size_t esperado = CABECERA_REPETICION + std::size_t{n} * BYTES_POR_FOTOGRAMA;
    if (datos.size() != esperado)
        danada(nombre, "anuncia " + std::to_string(n) + " fotogramas (" + std::to_string(esperado) +
                           " bytes) y tiene " + std::to_string(datos.size()) + " bytes");
    // Memory is taken only after the announced count has been matched against the bytes present.
    r.fotogramas.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint8_t* p = &datos[CABECERA_REPETICION + k * BYTES_POR_FOTOGRAMA];
        FotogramaGrabado& f = r.fotogramas[k];
        f.entrada = p[0];
        const std::uint32_t bits = leer32(p + 1);
        std::memcpy(&f.dt, &bits, sizeof f.dt);
        if (f.entrada & ~ENTRADAS_CONOCIDAS)
            danada(nombre, "fotograma " + std::to_string(k + 1) + ": teclas desconocidas");
        // The finite test is needed for NaN, which compares false with both limits and would pass
        // them.
        if (!std::isfinite(f.dt) || f.dt < 0.0f || f.dt > MAX_DT_REPETICION)
            danada(nombre, "fotograma " + std::to_string(k + 1) + ": duraci\u00f3n imposible");
    }
    return r;
}

Repeticion leerRepeticion(const std::string& ruta) {
    // The size of the longest replay the decoder accepts is also the most that is asked of the
    // reader.
    const std::size_t maximo =
        CABECERA_REPETICION + std::size_t{MAX_FOTOGRAMAS_REPETICION} * BYTES_POR_FOTOGRAMA;
    return decodificarRepeticion(leerArchivo(ruta, maximo, "la repetici\u00f3n"), ruta);
}

void escribirRepeticion(const std::string& ruta, const Repeticion& r) {
    if (const auto fallo = guardarArchivoPequeno(ruta, codificarRepeticion(r), REPETICION))
        throw ErrorRepeticion(*fallo);
}
