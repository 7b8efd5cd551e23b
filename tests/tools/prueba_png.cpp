// Our PNG writer read back independently of it: zlib streams that must inflate to the input,
// and whole pictures taken apart chunk by chunk, unfiltered and compared pixel by pixel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "azar.h"
#include "imagen.h"
#include "png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesDe(std::string_view texto) {
    return Bytes(texto.begin(), texto.end());
}

// The checksum of every chunk, and of the WAVs whose fingerprints the MP3s carry.
TEST(Crc32, ValoresConocidos) {
    struct Caso {
        const char* texto;
        std::uint32_t crc;
    };
    // The empty input gives 0, and 0xCBF43926 for "123456789" is the usual check value of this
    // CRC. Fixed numbers tie the function to the standard and not just to itself.
    const Caso casos[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"Wikipedia", 0xADAAC02Eu},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(crc32De(bytesDe(c.texto)), c.crc) << c.texto;
}

Bytes inflar(const Bytes& comprimido, std::size_t tamanoEsperado) {
    Bytes salida(tamanoEsperado + 1); // one spare byte shows up a stream that inflates too long
    // Goes in as the room available and comes back as the bytes written. With the spare byte, a
    // stream one byte too long returns a larger size for the caller's comparison to catch; a
    // longer one makes uncompress fail.
    uLongf largo = static_cast<uLongf>(salida.size());
    const int r =
        uncompress(salida.data(), &largo, comprimido.data(), static_cast<uLong>(comprimido.size()));
    EXPECT_EQ(r, Z_OK);
    salida.resize(largo);
    return salida;
}

struct CasoZlib {
    const char* nombre;
    // A function and not the bytes themselves, so the large inputs are built only when their case
    // runs. The lambdas in the table convert to it because they capture nothing.
    Bytes (*datos)();
};

// Each caller passes a fixed seed, so that a failure can be repeated with the same bytes.
Bytes aleatorio(std::size_t n, std::uint32_t semilla) {
    Bytes d(n);
    Azar azar(semilla);
    for (auto& b : d)
        b = static_cast<std::uint8_t>(azar.siguiente());
    return d;
}

const CasoZlib CASOS_ZLIB[] = {
    {"Vacio", [] { return Bytes{}; }},
    {"UnByte", [] { return Bytes{0x41}; }},
    {"DosBytes",
     [] {
         return Bytes{0xFF, 0x00};
     }},
    {"TodosLosValores",
     [] {
         Bytes d;
         for (int i = 0; i < 256; ++i)
             d.push_back(static_cast<std::uint8_t>(i));
         return d;
     }},
    // Longer than the longest match (258) and the window (32 KiB) many times over.
    {"RachaLarga", [] { return Bytes(300000, 0x00); }},
    {"PixelRepetido",
     [] {
         // 280000 bytes that repeat every four, so the useful match distance is 4 and not 1 as in
         // a plain run.
         Bytes d;
         for (int i = 0; i < 70000; ++i)
             d.insert(d.end(), {12, 200, 7, 255});
         return d;
     }},
    {"Aleatorio", [] { return aleatorio(100000, 7); }},
    // Runs of every length and distance code: random pieces copied from random places back.
    {"CopiasAMuchasDistancias",
     [] {
         Bytes d = aleatorio(40000, 3);
         Azar azar(5);
         while (d.size() < 400000) {
             // Distances run from 1 to 33000, a little beyond the 32768 that deflate can refer
             // back to, and lengths from 3 to 302, beyond its 258 limit. Both limits are thus
             // crossed as well as approached.
             const std::size_t distancia = 1 + azar.siguiente() % 33000;
             const std::size_t largo = 3 + azar.siguiente() % 300;
             if (distancia > d.size()) continue;
             const std::size_t desde = d.size() - distancia;
             // Copies byte by byte because the source may overlap what is being added: with
             // distance 1 and length 5, the last byte is repeated five times. It uses indexes,
             // since push_back can move the buffer and invalidate iterators.
             for (std::size_t i = 0; i < largo; ++i)
                 d.push_back(d[desde + i]);
         }
         return d;
     }},
    {"Texto",
     [] {
         std::string t;
         for (int i = 0; i < 500; ++i)
             t += "plataforma " + std::to_string(i * 37 % 1920) + "\n";
         return bytesDe(t);
     }},
};

void PrintTo(const CasoZlib& c, std::ostream* os) {
    *os << c.nombre;
}

class Zlib : public testing::TestWithParam<CasoZlib> {};

TEST_P(Zlib, ZlibDevuelveLoMismo) {
    const Bytes datos = GetParam().datos();
    const Bytes comprimido = comprimirZlib(datos);
    EXPECT_EQ(inflar(comprimido, datos.size()), datos);
}

INSTANTIATE_TEST_SUITE_P(Casos, Zlib, testing::ValuesIn(CASOS_ZLIB),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Zlib, LasRepeticionesSeComprimen) {
    const Bytes racha(300000, 0x00);
    // At least a hundred to one. A writer that merely stored the data would pass every round trip
    // above, and only a size check notices it.
    EXPECT_LT(comprimirZlib(racha).size(), 3000u);
}

// A PNG reader of our own on top of zlib, strict about every field our writer sets.
struct PngLeido {
    std::uint32_t ancho = 0, alto = 0;
    std::vector<Color> pixeles;
    // The filter number of each row, from top to bottom.
    std::vector<int> filtrosUsados;
};

// PNG stores its integers high byte first, the reverse of the level files. The caller must make
// sure that four bytes remain from i.
std::uint32_t grande32(const Bytes& b, std::size_t i) {
    return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 |
           std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b, then c as PNG requires.
// For a = 0, b = 12, c = 4 the estimate is 8, the distances are 8, 4 and 4, and the result is b,
// 12. Any other tie order would rebuild wrong bytes.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

PngLeido leerPng(const Bytes& png) {
    PngLeido r;
    const Bytes firma = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(firma.begin(), firma.end(), png.begin()));
    Bytes idat;
    std::vector<std::string> tipos;
    std::size_t i = firma.size();
    // A chunk is four bytes of length, four of type, the data and four of checksum, so 12 is the
    // size of an empty one and each step is 12 + largo.
    while (i + 12 <= png.size()) {
        const std::uint32_t largo = grande32(png, i);
        const std::string tipo(png.begin() + i + 4, png.begin() + i + 8);
        tipos.push_back(tipo);
        const std::uint8_t* datos = png.data() + i + 8;
        // The checksum covers the type and the data but not the length, so zlib's crc32 is run on
        // the type and then continued over the data.
        EXPECT_EQ(::crc32(::crc32(0L, png.data() + i + 4, 4), datos, largo),
                  grande32(png, i + 8 + largo))
            << tipo;
        if (tipo == "IHDR") {
            r.ancho = grande32(png, i + 8);
            r.alto = grande32(png, i + 12);
            EXPECT_EQ(largo, 13u);
            EXPECT_EQ(datos[8], 8) << "bits por canal";
            EXPECT_EQ(datos[9], 6) << "RGBA";
            // Compression, filter method and interlacing must all be 0; the OR is 0 only if the
            // three are.
            EXPECT_EQ(datos[10] | datos[11] | datos[12], 0);
        } else if (tipo == "IDAT") {
            idat.insert(idat.end(), datos, datos + largo);
        }
        i += 12 + largo;
    }
    // Landing exactly on the end shows that nothing follows the last chunk. The list of types is
    // just as strict: a second IDAT or any extra chunk fails.
    EXPECT_EQ(i, png.size());
    EXPECT_EQ(tipos, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Four bytes per pixel, and each row has one more in front for its filter: the 37 by 23 test
    // picture inflates to 149 × 23 = 3427 bytes.
    const std::size_t anchoFila = r.ancho * 4;
    const Bytes filtrado = inflar(idat, (anchoFila + 1) * r.alto);
    // Returns without pixels, since the loops below would read outside a buffer of another size.
    // The caller's comparison of pixels then fails as well.
    if (filtrado.size() != (anchoFila + 1) * r.alto) return r;
    Bytes crudo(anchoFila * r.alto);
    for (std::size_t y = 0; y < r.alto; ++y) {
        const int filtro = filtrado[y * (anchoFila + 1)];
        r.filtrosUsados.push_back(filtro);
        for (std::size_t x = 0; x < anchoFila; ++x) {
            // The neighbours are the same channel of the pixel to the left, above, and above left,
            // taken from bytes already rebuilt and not from the filtered ones. Outside the picture
            // they count as 0, so rows must be undone from the top and each from the left.
            const int a = x >= 4 ? crudo[y * anchoFila + x - 4] : 0;
            const int b = y > 0 ? crudo[(y - 1) * anchoFila + x] : 0;
            const int c = x >= 4 && y > 0 ? crudo[(y - 1) * anchoFila + x - 4] : 0;
            // Indexed by filter number: none, left, above, average, Paeth. The average is taken in
            // int, so (200 + 100) / 2 is 150 and doesn't wrap at 256.
            const int prediccion[] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            EXPECT_LT(filtro, 5);
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4. The remainder by
            // 5 keeps the index inside the table when the check above has failed, as EXPECT
            // doesn't stop.
            crudo[y * anchoFila + x] = static_cast<std::uint8_t>(
                filtrado[y * (anchoFila + 1) + 1 + x] + prediccion[filtro % 5]);
        }
    }
    for (std::size_t p = 0; p < crudo.size(); p += 4)
        r.pixeles.push_back({crudo[p], crudo[p + 1], crudo[p + 2], crudo[p + 3]});
    return r;
}

// Flat areas, gradients, noise and transparency, so that every filter gets its turn.
Imagen imagenDePrueba() {
    Imagen img(37, 23);
    Azar azar(11);
    // Bands of five rows, each with its own kind of content, and rows 20 to 22 left transparent.
    // In the fourth band x * y goes past 255 (36 × 19 = 684) and wraps, which gives sharp jumps
    // between neighbours.
    for (int y = 0; y < img.alto(); ++y) {
        for (int x = 0; x < img.ancho(); ++x) {
            Color c = TRANSPARENTE;
            if (y < 5)
                c = {10, 20, 30, 255};
            else if (y < 10)
                c = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 9), 90, 255};
            else if (y < 15)
                c = {static_cast<std::uint8_t>(azar.siguiente()),
                     static_cast<std::uint8_t>(azar.siguiente()),
                     static_cast<std::uint8_t>(azar.siguiente()),
                     static_cast<std::uint8_t>(azar.siguiente())};
            else if (y < 20)
                c = {static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x + y),
                     static_cast<std::uint8_t>(255 - x), 128};
            img.pintar(x, y, c);
        }
    }
    return img;
}

TEST(Png, SeLeePixelAPixel) {
    const Imagen img = imagenDePrueba();
    const PngLeido leido = leerPng(codificarPng(img));
    EXPECT_EQ(leido.ancho, 37u);
    EXPECT_EQ(leido.alto, 23u);
    EXPECT_EQ(leido.pixeles, img.pixeles());
    // More than one filter was chosen, so the reader above really checked the others.
    std::vector<int> distintos = leido.filtrosUsados;
    // Sorted first because std::unique only drops equal values that are next to each other.
    std::sort(distintos.begin(), distintos.end());
    distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
    EXPECT_GE(distintos.size(), 2u);
}

TEST(Png, ImagenDeUnPixelYTransparenteEntera) {
    // Nearly transparent, but its colour must come back exactly: nothing may be multiplied by the
    // alpha or dropped on the way.
    Imagen punto(1, 1, {1, 2, 3, 4});
    EXPECT_EQ(leerPng(codificarPng(punto)).pixeles, punto.pixeles());
    Imagen vacia(300, 200);
    const Bytes png = codificarPng(vacia);
    EXPECT_EQ(leerPng(png).pixeles, vacia.pixeles());
    // 300 × 200 pixels of four bytes are 240000, so the whole file, headers included, must stay
    // under 2400.
    EXPECT_LT(png.size(), vacia.pixeles().size() * 4 / 100);
}

} // namespace
