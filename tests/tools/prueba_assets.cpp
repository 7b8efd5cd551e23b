// The files committed under assets/: each generated one is exactly what the tools make
// today, the levels are what tools/niveles/ describes and can be finished, and the fonts,
// music and progress file are in the forms the game can load.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generador.h"
#include "nivel_core.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path RAIZ = RAIZ_PROYECTO;
const std::filesystem::path ASSETS = RAIZ / "assets";
const std::filesystem::path ICONOS = RAIZ / "escritorio" / "iconos";

Bytes leer(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    EXPECT_TRUE(f.good()) << ruta;
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string contenido(const std::filesystem::path& ruta) {
    const Bytes b = leer(ruta);
    return std::string(b.begin(), b.end());
}

constexpr const char* REGENERAR = " — vuelve a ejecutar scripts/generar_recursos.sh";

TEST(Assets, LasImagenesLosWavYLosIconosSonLosQueGeneranLasHerramientas) {
    for (const ArchivoGenerado& a : generarRecursos()) {
        if (a.destino == Destino::Intermedio) continue;
        const bool icono = a.destino == Destino::Iconos;
        EXPECT_TRUE(leer((icono ? ICONOS : ASSETS) / a.nombre) == a.datos) << a.nombre << REGENERAR;
    }
    // The packaging installs the icons from exactly these names.
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(
            std::filesystem::exists(ICONOS / ("plataformas-" + std::to_string(lado) + ".png")))
            << lado;
}

// The printable text of an ID3v2.3 tag's comment frame (its UTF-16 read as ASCII).
std::string comentarioId3(const Bytes& b) {
    if (b.size() < 10 || std::string(b.begin(), b.begin() + 3) != "ID3") return "";
    const std::size_t fin =
        10 + (std::size_t{b[6]} << 21 | std::size_t{b[7]} << 14 | std::size_t{b[8]} << 7 | b[9]);
    for (std::size_t i = 10; i + 10 <= std::min(fin, b.size());) {
        const std::string id(b.begin() + i, b.begin() + i + 4);
        const std::size_t largo = std::size_t{b[i + 4]} << 24 | std::size_t{b[i + 5]} << 16 |
                                  std::size_t{b[i + 6]} << 8 | b[i + 7];
        if (id == "COMM" && i + 10 + largo <= b.size()) {
            std::string texto;
            for (std::size_t k = i + 10; k < i + 10 + largo; ++k)
                if (b[k] >= 0x20 && b[k] < 0x7F) texto += static_cast<char>(b[k]);
            return texto;
        }
        if (largo == 0) break;
        i += 10 + largo;
    }
    return "";
}

TEST(Assets, CadaMp3SeHizoDeLoQueSintetizaHoyElGenerador) {
    for (const ArchivoGenerado& a : generarRecursos()) {
        if (a.destino != Destino::Intermedio) continue;
        const std::string nombre = a.nombre.substr(0, a.nombre.size() - 4) + ".mp3";
        const Bytes b = leer(ASSETS / nombre);
        ASSERT_GT(b.size(), 1000u) << nombre;
        EXPECT_NE(comentarioId3(b).find("crc32 " + huella(a.datos)), std::string::npos)
            << nombre << REGENERAR;

        // Then the first frame: MPEG-1 audio, layer III, 44.1 kHz, two channels (stereo or
        // joint stereo), as the sound device plays, so loading converts nothing.
        std::size_t i = 10 + (std::size_t{b[6]} << 21 | std::size_t{b[7]} << 14 |
                              std::size_t{b[8]} << 7 | b[9]);
        ASSERT_LT(i + 4, b.size()) << nombre;
        EXPECT_EQ(b[i], 0xFF) << nombre;
        EXPECT_EQ(b[i + 1] & 0xE0, 0xE0) << nombre << ": sin sincronía de trama";
        EXPECT_EQ((b[i + 1] >> 3) & 0x3, 0x3) << nombre << ": no es MPEG-1";
        EXPECT_EQ((b[i + 1] >> 1) & 0x3, 0x1) << nombre << ": no es capa III";
        EXPECT_EQ((b[i + 2] >> 2) & 0x3, 0x0) << nombre << ": no es de 44,1 kHz";
        EXPECT_LE(b[i + 3] >> 6, 0x1) << nombre << ": no es estéreo";
    }
}

const char* const FUENTES_NIVELES[] = {"nivel1.txt", "nivel2.txt", "nivel3.txt", "nivel4.txt"};
const char* const ARCHIVOS_NIVELES[] = {"archivonivel0.dat", "archivonivel1.dat",
                                        "archivonivel2.dat", "archivonivel3.dat"};

TEST(Assets, LosNivelesSonLosQueSeCompilanDeSuTexto) {
    for (int i = 0; i < 4; ++i) {
        const LecturaNivel texto =
            leerTexto(contenido(RAIZ / "tools/niveles" / FUENTES_NIVELES[i]));
        ASSERT_TRUE(texto.valida()) << FUENTES_NIVELES[i] << ": " << texto.errores[0];
        EXPECT_TRUE(texto.avisos.empty()) << FUENTES_NIVELES[i];
        const Bytes binario = leer(ASSETS / ARCHIVOS_NIVELES[i]);
        EXPECT_TRUE(binario == codificar(texto.nivel)) << ARCHIVOS_NIVELES[i] << REGENERAR;
        EXPECT_TRUE(decodificar(binario).valida()) << ARCHIVOS_NIVELES[i];
    }
}

// The game's rules for where a player can stand and when it has reached the flag.
constexpr float ANCHO_PANTALLA = 1920.0f;
constexpr float SUELO_JUGADOR = 900.0f; // top of the player standing on the floor
constexpr float ALTO_JUGADOR = 100.0f;
constexpr float MARGEN_PIE = 100.0f / 2.2f; // how far the box may overhang a platform's ends
constexpr float ANCHO_PLATAFORMA = 250.0f;
constexpr float DISTANCIA_META = 50.0f;

// Can a standing player's corner get strictly within reach of the flag's corner?
bool banderaAlAlcance(const Nivel& n) {
    const Punto b = n.bandera;
    if (std::fabs(b.y - SUELO_JUGADOR) < DISTANCIA_META) return true;
    return std::any_of(n.plataformas.begin(), n.plataformas.end(), [&](const Punto& p) {
        const float y = p.y - ALTO_JUGADOR;
        const float desde = p.x - MARGEN_PIE, hasta = p.x + ANCHO_PLATAFORMA - MARGEN_PIE;
        return std::fabs(b.y - y) < DISTANCIA_META && b.x > desde - DISTANCIA_META &&
               b.x < hasta + DISTANCIA_META;
    });
}

TEST(Assets, CadaNivelEsMasLargoYSuBanderaMasAlta) {
    int paginaAnterior = 0;
    float alturaAnterior = SUELO_JUGADOR + 1.0f;
    for (int i = 0; i < 4; ++i) {
        const LecturaNivel l = decodificar(leer(ASSETS / ARCHIVOS_NIVELES[i]));
        ASSERT_TRUE(l.valida()) << ARCHIVOS_NIVELES[i];
        const Nivel& n = l.nivel;
        EXPECT_TRUE(banderaAlAlcance(n)) << ARCHIVOS_NIVELES[i];
        const int pagina = static_cast<int>(n.bandera.x / ANCHO_PANTALLA) + 1;
        EXPECT_GE(pagina, 2) << ARCHIVOS_NIVELES[i];
        EXPECT_LE(pagina, 5) << ARCHIVOS_NIVELES[i];
        EXPECT_GE(pagina, paginaAnterior) << ARCHIVOS_NIVELES[i];
        EXPECT_LT(n.bandera.y, alturaAnterior) << ARCHIVOS_NIVELES[i];
        EXPECT_GE(n.bandera.y, 0.0f) << ARCHIVOS_NIVELES[i] << ": la bandera no se vería";
        // Platforms lie within the pages and above the floor, where they can be drawn.
        for (const Punto& p : n.plataformas) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LT(p.x, pagina * ANCHO_PANTALLA);
            EXPECT_GT(p.y, ALTO_JUGADOR);
            EXPECT_LT(p.y, SUELO_JUGADOR + ALTO_JUGADOR);
        }
        paginaAnterior = pagina;
        alturaAnterior = n.bandera.y;
    }
}

TEST(Assets, ElProgresoInicialSoloAbreElPrimerNivel) {
    const Bytes esperado = {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(leer(ASSETS / "infoNiveles.dat"), esperado);
}

TEST(Assets, LasFuentesSonTrueTypeDeContornosGlyf) {
    // raylib's font reader draws glyf outlines; CFF-flavoured OpenType comes out wrong.
    for (const char* nombre : {"ancient.ttf", "firma2.ttf", "emojis.ttf"}) {
        const Bytes b = leer(ASSETS / nombre);
        ASSERT_GT(b.size(), 12u) << nombre;
        const std::uint32_t version = std::uint32_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3];
        EXPECT_EQ(version, 0x00010000u) << nombre;
        const std::size_t numTablas = std::size_t{b[4]} << 8 | b[5];
        ASSERT_GE(b.size(), 12 + 16 * numTablas) << nombre;
        std::set<std::string> tablas;
        for (std::size_t t = 0; t < numTablas; ++t)
            tablas.insert(std::string(b.begin() + 12 + 16 * t, b.begin() + 16 + 16 * t));
        for (const char* necesaria : {"glyf", "loca", "cmap", "hmtx"})
            EXPECT_TRUE(tablas.contains(necesaria)) << nombre << " sin " << necesaria;
        EXPECT_FALSE(tablas.contains("CFF ")) << nombre;
    }
}

TEST(Assets, CadaArchivoTieneSuOrigenYLicenciaAnotados) {
    const std::string licencias = contenido(ASSETS / "LICENCIAS.md");
    for (const auto& entrada : std::filesystem::directory_iterator(ASSETS)) {
        if (!entrada.is_regular_file()) continue;
        const std::string nombre = entrada.path().filename().string();
        if (nombre == "LICENCIAS.md") continue;
        EXPECT_NE(licencias.find("`" + nombre + "`"), std::string::npos)
            << nombre << " no figura en assets/LICENCIAS.md";
    }
}

} // namespace
