// PNG encoding: each row gets its filter, zlib compresses the lot and checks every chunk.
#include "png.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

#include "imagen.h"

namespace {
// Encodes an Imagen as a complete PNG in memory. codificarPng writes the signature and then three
// chunks, and trozo frames each one with its length and checksum. The pixels pass through
// filasFiltradas, which makes rows easier to compress, and then comprimirZlib. Numbers wider than
// a byte go out big-endian, as PNG requires.
constexpr std::uint8_t FIRMA_PNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t PROFUNDIDAD_BITS = 8;
constexpr std::uint8_t TIPO_COLOR_RGBA = 6;
constexpr int BYTES_POR_PIXEL = 4;
// The strongest settings zlib has; the same version always writes the same bytes with them.
constexpr int NIVEL_ZLIB = Z_BEST_COMPRESSION;
constexpr int BITS_VENTANA = 15; // a zlib stream with a 32 KiB window, as PNG asks for
constexpr int NIVEL_MEMORIA = 9;

// High byte first: 13 becomes 00 00 00 0D.
void escribir32Grande(std::vector<std::uint8_t>& salida, std::uint32_t v) {
    for (int desplazamiento = 24; desplazamiento >= 0; desplazamiento -= 8)
        salida.push_back(static_cast<std::uint8_t>(v >> desplazamiento));
}

void trozo(std::vector<std::uint8_t>& png, std::string_view tipo,
           std::span<const std::uint8_t> datos) {
    escribir32Grande(png, static_cast<std::uint32_t>(datos.size()));
    // The length counts only the data, while the CRC covers type and data but not the length, so
    // the mark is taken between the two.
    const std::size_t inicio = png.size();
    png.insert(png.end(), tipo.begin(), tipo.end());
    png.insert(png.end(), datos.begin(), datos.end());
    escribir32Grande(png, crc32De(std::span(png).subspan(inicio)));
}

// Predicts from left (a), above (b) and upper left (c), choosing the one nearest a + b - c. Ties
// must go to a, then b, because decoders repeat the same choice. With 10, 20 and 10, p is 20 and b
// wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Each row gets the filter whose output bytes, read as signed, sum smallest: the usual guess
// at what compresses best.
std::vector<std::uint8_t> filasFiltradas(const Imagen& imagen) {
    const std::size_t anchoFila = static_cast<std::size_t>(imagen.ancho()) * BYTES_POR_PIXEL;
    std::vector<std::uint8_t> crudo;
    crudo.reserve(anchoFila * imagen.alto());
    for (const Color& c : imagen.pixeles())
        crudo.insert(crudo.end(), {c.r, c.g, c.b, c.a});

    std::vector<std::uint8_t> salida;
    // The extra byte per row holds the filter type.
    salida.reserve((anchoFila + 1) * imagen.alto());
    std::vector<std::uint8_t> candidato(anchoFila), mejor(anchoFila);
    for (int y = 0; y < imagen.alto(); ++y) {
        const std::uint8_t* fila = crudo.data() + y * anchoFila;
        // The first row has nothing above it, and the filters then count those bytes as 0.
        const std::uint8_t* arriba = y > 0 ? fila - anchoFila : nullptr;
        std::uint8_t mejorTipo = 0;
        long mejorCoste = -1;
        // The type number is written to the file, so the order of the cases below is fixed by PNG:
        // none, left, above, average, Paeth.
        for (std::uint8_t tipo = 0; tipo < 5; ++tipo) {
            long coste = 0;
            for (std::size_t i = 0; i < anchoFila; ++i) {
                // The neighbour is the same channel of the pixel to the left, four bytes back, not
                // the previous byte.
                const int a = i >= BYTES_POR_PIXEL ? fila[i - BYTES_POR_PIXEL] : 0;
                const int b = arriba ? arriba[i] : 0;
                const int c = arriba && i >= BYTES_POR_PIXEL ? arriba[i - BYTES_POR_PIXEL] : 0;
                const int prediccion = tipo == 0   ? 0
                                       : tipo == 1 ? a
                                       : tipo == 2 ? b
                                       : tipo == 3 ? (a + b) / 2
                                                   : paeth(a, b, c);
                // The difference wraps modulo 256 and the decoder's addition wraps back: 3 - 5 is
                // stored as 254, which reads as -2 and costs 2.
                candidato[i] = static_cast<std::uint8_t>(fila[i] - prediccion);
                coste += std::abs(static_cast<int>(static_cast<std::int8_t>(candidato[i])));
            }
            // -1 means no filter tried yet. The strict comparison leaves ties to the lower type,
            // so an all-zero row keeps type 0.
            if (mejorCoste < 0 || coste < mejorCoste) {
                mejorCoste = coste;
                mejorTipo = tipo;
                // Swapping saves a copy; the next pass overwrites all of candidato anyway.
                mejor.swap(candidato);
            }
        }
        salida.push_back(mejorTipo);
        salida.insert(salida.end(), mejor.begin(), mejor.end());
    }
    return salida;
}
} // namespace

std::uint32_t crc32De(std::span<const std::uint8_t> datos) {
    return static_cast<std::uint32_t>(
        ::crc32_z(::crc32_z(0L, Z_NULL, 0), datos.data(), datos.size()));
}

std::vector<std::uint8_t> comprimirZlib(std::span<const std::uint8_t> datos) {
    z_stream flujo{};
    if (deflateInit2(&flujo, NIVEL_ZLIB, Z_DEFLATED, BITS_VENTANA, NIVEL_MEMORIA,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: no se pudo preparar la compresión");
    // deflateBound needs the initialised stream and gives the worst-case size, which lets a single
    // deflate call finish the job.
    std::vector<std::uint8_t> salida(deflateBound(&flujo, static_cast<uLong>(datos.size())));
    flujo.next_in = const_cast<Bytef*>(datos.data());
    flujo.avail_in = static_cast<uInt>(datos.size());
    flujo.next_out = salida.data();
    flujo.avail_out = static_cast<uInt>(salida.size());
    const int r = deflate(&flujo, Z_FINISH);
    salida.resize(flujo.total_out);
    // The stream is released before the result is checked, so the throw below does not leak it.
    deflateEnd(&flujo);
    if (r != Z_STREAM_END) throw std::runtime_error("zlib: la compresión no terminó");
    return salida;
}

std::vector<std::uint8_t> codificarPng(const Imagen& imagen) {
    std::vector<std::uint8_t> png(std::begin(FIRMA_PNG), std::end(FIRMA_PNG));
    std::vector<std::uint8_t> cabecera;
    escribir32Grande(cabecera, static_cast<std::uint32_t>(imagen.ancho()));
    escribir32Grande(cabecera, static_cast<std::uint32_t>(imagen.alto()));
    // The three zeros are deflate compression, the standard filter set and no interlacing; they
    // bring the header to its 13 bytes.
    cabecera.insert(cabecera.end(), {PROFUNDIDAD_BITS, TIPO_COLOR_RGBA, 0, 0, 0});
    trozo(png, "IHDR", cabecera);
    trozo(png, "IDAT", comprimirZlib(filasFiltradas(imagen)));
    trozo(png, "IEND", {});
    return png;
}
