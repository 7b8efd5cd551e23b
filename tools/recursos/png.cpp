// PNG and zlib encoding. Pixel art is long runs of equal bytes, so back-references with the
// fixed codes already shrink it a great deal; dynamic Huffman tables would add little.
#include "png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "imagen.h"

namespace {
constexpr std::uint32_t POLINOMIO_CRC = 0xEDB88320u;
constexpr std::uint32_t MODULO_ADLER = 65521u;
constexpr std::size_t VENTANA = 32768;
constexpr std::size_t MIN_COINCIDENCIA = 3;
constexpr std::size_t MAX_COINCIDENCIA = 258;
constexpr int MAX_CADENA = 96; // candidates tried per position: speed against size
constexpr int BITS_HASH = 15;
constexpr std::uint8_t CABECERA_ZLIB[] = {0x78, 0x01}; // deflate, 32K window, no dictionary
constexpr std::uint8_t FIRMA_PNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t PROFUNDIDAD_BITS = 8;
constexpr std::uint8_t TIPO_COLOR_RGBA = 6;
constexpr int BYTES_POR_PIXEL = 4;
constexpr int SIMBOLO_FIN_BLOQUE = 256;

constexpr std::array<std::uint32_t, 256> TABLA_CRC = [] {
    std::array<std::uint32_t, 256> tabla{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? POLINOMIO_CRC ^ (c >> 1) : c >> 1;
        tabla[n] = c;
    }
    return tabla;
}();

// Deflate's length and distance codes: base value and extra bits of each.
struct CodigoBase {
    std::uint16_t base;
    std::uint8_t extra;
};
constexpr CodigoBase LONGITUDES[] = {
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1}, {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3}, {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0}};
constexpr CodigoBase DISTANCIAS[] = {{1, 0},     {2, 0},     {3, 0},      {4, 0},      {5, 1},
                                     {7, 1},     {9, 2},     {13, 2},     {17, 3},     {25, 3},
                                     {33, 4},    {49, 4},    {65, 5},     {97, 5},     {129, 6},
                                     {193, 6},   {257, 7},   {385, 7},    {513, 8},    {769, 8},
                                     {1025, 9},  {1537, 9},  {2049, 10},  {3073, 10},  {4097, 11},
                                     {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13}};
constexpr int PRIMER_SIMBOLO_LONGITUD = 257;
constexpr int BITS_DISTANCIA = 5;

// Deflate packs bits from the least significant end; Huffman codes go most significant first.
class EscritorBits {
  public:
    explicit EscritorBits(std::vector<std::uint8_t>& salida) : salida_(salida) {}

    void escribir(std::uint32_t valor, int bits) {
        for (int i = 0; i < bits; ++i)
            bit((valor >> i) & 1u);
    }
    void escribirCodigo(std::uint32_t codigo, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            bit((codigo >> i) & 1u);
    }
    void vaciar() {
        if (numBits_ > 0) salida_.push_back(acumulado_);
        acumulado_ = 0;
        numBits_ = 0;
    }

  private:
    void bit(std::uint32_t b) {
        acumulado_ = static_cast<std::uint8_t>(acumulado_ | (b << numBits_));
        if (++numBits_ == 8) vaciar();
    }
    std::vector<std::uint8_t>& salida_;
    std::uint8_t acumulado_ = 0;
    int numBits_ = 0;
};

void simboloFijo(EscritorBits& bits, int simbolo) {
    if (simbolo < 144)
        bits.escribirCodigo(0x30 + simbolo, 8);
    else if (simbolo < 256)
        bits.escribirCodigo(0x190 + (simbolo - 144), 9);
    else if (simbolo < 280)
        bits.escribirCodigo(simbolo - 256, 7);
    else
        bits.escribirCodigo(0xC0 + (simbolo - 280), 8);
}

// Index of the last code whose base does not exceed the value.
template <std::size_t N> std::size_t buscarCodigo(const CodigoBase (&tabla)[N], std::size_t valor) {
    std::size_t i = 0;
    while (i + 1 < N && tabla[i + 1].base <= valor)
        ++i;
    return i;
}

void referencia(EscritorBits& bits, std::size_t longitud, std::size_t distancia) {
    const std::size_t l = buscarCodigo(LONGITUDES, longitud);
    simboloFijo(bits, PRIMER_SIMBOLO_LONGITUD + static_cast<int>(l));
    bits.escribir(static_cast<std::uint32_t>(longitud - LONGITUDES[l].base), LONGITUDES[l].extra);
    const std::size_t d = buscarCodigo(DISTANCIAS, distancia);
    bits.escribirCodigo(static_cast<std::uint32_t>(d), BITS_DISTANCIA);
    bits.escribir(static_cast<std::uint32_t>(distancia - DISTANCIAS[d].base), DISTANCIAS[d].extra);
}

// Hash chains over the last 32 KiB: the longest earlier match for each position.
class Buscador {
  public:
    explicit Buscador(std::span<const std::uint8_t> datos)
        : datos_(datos), cabeza_(std::size_t{1} << BITS_HASH, -1), previo_(VENTANA, -1) {}

    void insertar(std::size_t pos) {
        if (pos + MIN_COINCIDENCIA > datos_.size()) return;
        const std::size_t h = hash(pos);
        previo_[pos % VENTANA] = cabeza_[h];
        cabeza_[h] = static_cast<std::int64_t>(pos);
    }

    // Longest match for `pos` among positions already inserted: {length, distance}.
    std::pair<std::size_t, std::size_t> mejor(std::size_t pos) const {
        std::size_t mejorLongitud = 0, mejorDistancia = 0;
        if (pos + MIN_COINCIDENCIA > datos_.size()) return {0, 0};
        const std::size_t maximo = std::min(MAX_COINCIDENCIA, datos_.size() - pos);
        std::int64_t candidato = cabeza_[hash(pos)];
        for (int intentos = 0; candidato >= 0 && intentos < MAX_CADENA; ++intentos) {
            const auto c = static_cast<std::size_t>(candidato);
            if (pos - c > VENTANA - 1) break;
            std::size_t l = 0;
            while (l < maximo && datos_[c + l] == datos_[pos + l])
                ++l;
            if (l > mejorLongitud) {
                mejorLongitud = l;
                mejorDistancia = pos - c;
                if (l == maximo) break;
            }
            const std::int64_t siguiente = previo_[c % VENTANA];
            if (siguiente >= candidato) break; // that slot was reused by a newer position
            candidato = siguiente;
        }
        if (mejorLongitud < MIN_COINCIDENCIA) return {0, 0};
        return {mejorLongitud, mejorDistancia};
    }

  private:
    std::size_t hash(std::size_t pos) const {
        const std::uint32_t v = static_cast<std::uint32_t>(datos_[pos]) << 16 |
                                static_cast<std::uint32_t>(datos_[pos + 1]) << 8 | datos_[pos + 2];
        return (v * 2654435761u) >> (32 - BITS_HASH);
    }
    std::span<const std::uint8_t> datos_;
    std::vector<std::int64_t> cabeza_;
    std::vector<std::int64_t> previo_;
};

void deflateFijo(std::span<const std::uint8_t> datos, std::vector<std::uint8_t>& salida) {
    EscritorBits bits(salida);
    bits.escribir(1, 1); // last block
    bits.escribir(1, 2); // fixed Huffman codes
    Buscador buscador(datos);
    std::size_t pos = 0;
    while (pos < datos.size()) {
        auto [longitud, distancia] = buscador.mejor(pos);
        // One step of lazy matching: a longer match just ahead is worth a literal now.
        if (longitud > 0 && longitud < MAX_COINCIDENCIA) {
            buscador.insertar(pos);
            if (buscador.mejor(pos + 1).first > longitud) {
                simboloFijo(bits, datos[pos]);
                ++pos;
                continue;
            }
        } else {
            buscador.insertar(pos);
        }
        if (longitud == 0) {
            simboloFijo(bits, datos[pos]);
            ++pos;
            continue;
        }
        referencia(bits, longitud, distancia);
        for (std::size_t i = 1; i < longitud; ++i)
            buscador.insertar(pos + i);
        pos += longitud;
    }
    simboloFijo(bits, SIMBOLO_FIN_BLOQUE);
    bits.vaciar();
}

void escribir32Grande(std::vector<std::uint8_t>& salida, std::uint32_t v) {
    for (int desplazamiento = 24; desplazamiento >= 0; desplazamiento -= 8)
        salida.push_back(static_cast<std::uint8_t>(v >> desplazamiento));
}

void trozo(std::vector<std::uint8_t>& png, std::string_view tipo,
           std::span<const std::uint8_t> datos) {
    escribir32Grande(png, static_cast<std::uint32_t>(datos.size()));
    const std::size_t inicio = png.size();
    png.insert(png.end(), tipo.begin(), tipo.end());
    png.insert(png.end(), datos.begin(), datos.end());
    escribir32Grande(png, crc32(std::span(png).subspan(inicio)));
}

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
    salida.reserve((anchoFila + 1) * imagen.alto());
    std::vector<std::uint8_t> candidato(anchoFila), mejor(anchoFila);
    for (int y = 0; y < imagen.alto(); ++y) {
        const std::uint8_t* fila = crudo.data() + y * anchoFila;
        const std::uint8_t* arriba = y > 0 ? fila - anchoFila : nullptr;
        std::uint8_t mejorTipo = 0;
        long mejorCoste = -1;
        for (std::uint8_t tipo = 0; tipo < 5; ++tipo) {
            long coste = 0;
            for (std::size_t i = 0; i < anchoFila; ++i) {
                const int a = i >= BYTES_POR_PIXEL ? fila[i - BYTES_POR_PIXEL] : 0;
                const int b = arriba ? arriba[i] : 0;
                const int c = arriba && i >= BYTES_POR_PIXEL ? arriba[i - BYTES_POR_PIXEL] : 0;
                const int prediccion = tipo == 0   ? 0
                                       : tipo == 1 ? a
                                       : tipo == 2 ? b
                                       : tipo == 3 ? (a + b) / 2
                                                   : paeth(a, b, c);
                candidato[i] = static_cast<std::uint8_t>(fila[i] - prediccion);
                coste += std::abs(static_cast<int>(static_cast<std::int8_t>(candidato[i])));
            }
            if (mejorCoste < 0 || coste < mejorCoste) {
                mejorCoste = coste;
                mejorTipo = tipo;
                mejor.swap(candidato);
            }
        }
        salida.push_back(mejorTipo);
        salida.insert(salida.end(), mejor.begin(), mejor.end());
    }
    return salida;
}
} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> datos) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : datos)
        c = TABLA_CRC[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> datos) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : datos) {
        a = (a + v) % MODULO_ADLER;
        b = (b + a) % MODULO_ADLER;
    }
    return b << 16 | a;
}

std::vector<std::uint8_t> comprimirZlib(std::span<const std::uint8_t> datos) {
    std::vector<std::uint8_t> salida(std::begin(CABECERA_ZLIB), std::end(CABECERA_ZLIB));
    deflateFijo(datos, salida);
    escribir32Grande(salida, adler32(datos));
    return salida;
}

std::vector<std::uint8_t> codificarPng(const Imagen& imagen) {
    std::vector<std::uint8_t> png(std::begin(FIRMA_PNG), std::end(FIRMA_PNG));
    std::vector<std::uint8_t> cabecera;
    escribir32Grande(cabecera, static_cast<std::uint32_t>(imagen.ancho()));
    escribir32Grande(cabecera, static_cast<std::uint32_t>(imagen.alto()));
    cabecera.insert(cabecera.end(), {PROFUNDIDAD_BITS, TIPO_COLOR_RGBA, 0, 0, 0});
    trozo(png, "IHDR", cabecera);
    trozo(png, "IDAT", comprimirZlib(filasFiltradas(imagen)));
    trozo(png, "IEND", {});
    return png;
}
