// The level text form: what a well-written file gives, every way an author can get it
// wrong (each reported with its line), and text that survives a trip through the binary.
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "nivel_core.h"

namespace {

// Compares representations, since == holds between 0.0 and -0.0 and would miss a lost sign.
bool mismosBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(NivelTexto, LeePlataformasYBanderaEntreComentariosYLineasVacias) {
    // Mixes what the reader must tolerate: indentation, tabs between fields, a comment after the
    // values, a CRLF ending, a line holding just a tab, exponents (8e2 is 800) and a platform
    // after the flag. Platforms keep the order of the text.
    const std::string texto = "# cabecera\n"
                              "\n"
                              "plataforma 400 700\n"
                              "  plataforma\t-12.5   8e2   # al final de la línea\r\n"
                              "\t\n"
                              "bandera 5500 800\n"
                              "plataforma 0.1 -0\n";
    const LecturaNivel l = leerTexto(texto);
    ASSERT_TRUE(l.valida()) << l.errores[0];
    EXPECT_TRUE(l.avisos.empty());
    ASSERT_EQ(l.nivel.plataformas.size(), 3u);
    EXPECT_EQ(l.nivel.plataformas[0].x, 400.0f);
    EXPECT_EQ(l.nivel.plataformas[0].y, 700.0f);
    EXPECT_EQ(l.nivel.plataformas[1].x, -12.5f);
    EXPECT_EQ(l.nivel.plataformas[1].y, 800.0f);
    EXPECT_EQ(l.nivel.plataformas[2].x, 0.1f);
    EXPECT_TRUE(mismosBits(l.nivel.plataformas[2].y, -0.0f));
    EXPECT_EQ(l.nivel.bandera.x, 5500.0f);
    EXPECT_EQ(l.nivel.bandera.y, 800.0f);
}

TEST(NivelTexto, UnNivelSinPlataformasBastaConLaBandera) {
    // The text has no final newline, so the last line must count without one.
    const LecturaNivel l = leerTexto("bandera 3000 900");
    ASSERT_TRUE(l.valida());
    EXPECT_TRUE(l.nivel.plataformas.empty());
    EXPECT_EQ(l.nivel.bandera.x, 3000.0f);
}

struct CasoTextoMalo {
    const char* nombre;
    const char* texto;
    // For a fault tied to a line this usually includes the line number, so the position is checked
    // along with the reason.
    const char* error; // must appear in the one error reported
};

void PrintTo(const CasoTextoMalo& c, std::ostream* os) {
    *os << c.nombre;
}

class NivelTextoMalo : public testing::TestWithParam<CasoTextoMalo> {};

TEST_P(NivelTextoMalo, DiceQueFallaYEnQueLinea) {
    const CasoTextoMalo& c = GetParam();
    const LecturaNivel l = leerTexto(c.texto);
    ASSERT_FALSE(l.valida());
    // A single error also means that one bad line doesn't set off others: a flag with a bad
    // coordinate must not be reported as missing too.
    ASSERT_EQ(l.errores.size(), 1u) << l.errores[0];
    EXPECT_NE(l.errores[0].find(c.error), std::string::npos) << l.errores[0];
}

const CasoTextoMalo CASOS_TEXTO_MALO[] = {
    {"PalabraDesconocida", "plataforma 1 2\nplataforam 3 4\nbandera 5 6\n",
     "línea 2: palabra desconocida «plataforam»"},
    {"MayusculasNoValen", "Plataforma 1 2\nbandera 5 6\n", "línea 1: palabra desconocida"},
    {"FaltaLaY", "\nplataforma 10\nbandera 5 6\n", "línea 2: falta la coordenada y"},
    {"FaltanAmbas", "bandera\n", "línea 1: faltan las coordenadas x e y"},
    {"NoNumerico", "plataforma 12a 3\nbandera 5 6\n", "línea 1: «12a» no es un número"},
    {"NoNumericoEnY", "bandera 5 seis\n", "línea 1: «seis» no es un número"},
    {"ComaDecimal", "plataforma 1,5 3\nbandera 5 6\n", "línea 1: «1,5» no es un número"},
    {"Hexadecimal", "plataforma 0x10 3\nbandera 5 6\n", "«0x10» no es un número"},
    {"SignoMas", "plataforma +5 3\nbandera 5 6\n", "«+5» no es un número"},
    {"Infinito", "plataforma inf 3\nbandera 5 6\n", "línea 1: la coordenada x no es finita"},
    {"NaN", "bandera 5 nan\n", "línea 1: la coordenada y no es finita"},
    {"NoCabeEnFloat", "plataforma 1e39 3\nbandera 5 6\n", "línea 1: la coordenada x «1e39»"},
    {"Sobra", "plataforma 1 2 3\nbandera 5 6\n", "línea 1: sobra «3»"},
    {"DosBanderas", "bandera 1 2\n\n# otra\nbandera 3 4\n",
     "línea 4: segunda bandera (la primera está en la línea 1)"},
    {"SinBandera", "plataforma 1 2\n", "falta la bandera"},
    {"Vacio", "", "falta la bandera"},
    {"SoloComentarios", "# nada\n\n   # de nada\n", "falta la bandera"},
};

INSTANTIATE_TEST_SUITE_P(Casos, NivelTextoMalo, testing::ValuesIn(CASOS_TEXTO_MALO),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(NivelTexto, CuentaTodosLosFallosDeUnaVez) {
    // Reading goes on after each bad line: an unknown word, an x that is not a number, a missing y
    // and, once the text ends, no flag. That makes four errors, in that order.
    const LecturaNivel l = leerTexto("escalera 1 2\nplataforma x 2\nplataforma 1\n");
    ASSERT_EQ(l.errores.size(), 4u);
    EXPECT_NE(l.errores[0].find("línea 1"), std::string::npos);
    EXPECT_NE(l.errores[1].find("línea 2"), std::string::npos);
    EXPECT_NE(l.errores[2].find("línea 3"), std::string::npos);
    EXPECT_NE(l.errores[3].find("falta la bandera"), std::string::npos);
}

TEST(NivelTexto, AvisaDeUnaBanderaJuntoALaSalida) {
    // The player starts at (0, 900): a flag this close ends the level on the first frame.
    struct Caso {
        const char* texto;
        bool aviso;
    };
    // The limit is strict and applies to each axis separately, not to the straight distance: (49,
    // 851) is 49 away on both axes, some 69 in a straight line, and still gets the warning, while
    // an offset of exactly 50 on one axis, as in (50, 900) or (0, 850), does not.
    const Caso casos[] = {
        {"bandera 0 900", true},   {"bandera 49 851", true}, {"bandera -49.9 949", true},
        {"bandera 50 900", false}, {"bandera 0 850", false}, {"bandera 3400 900", false},
    };
    for (const Caso& c : casos) {
        const LecturaNivel l = leerTexto(c.texto);
        // A warning leaves the level valid; only errors refuse it.
        ASSERT_TRUE(l.valida()) << c.texto;
        EXPECT_EQ(l.avisos.size(), c.aviso ? 1u : 0u) << c.texto;
    }
}

TEST(NivelTexto, LoEscritoSeLeeConLosMismosBits) {
    constexpr float MAXIMO = std::numeric_limits<float>::max();
    constexpr float MINIMO_SUBNORMAL = std::numeric_limits<float>::denorm_min();
    // Chosen to break a writer that prints too few digits or drops a sign: negative zero, a value
    // that needs eight digits, both ends of the float range, the smallest subnormal and a third,
    // which never ends in decimal.
    const Nivel nivel = {
        {{0.1f, -0.0f}, {123456.79f, 1e-7f}, {MAXIMO, -MAXIMO}, {MINIMO_SUBNORMAL, 1.0f / 3.0f}},
        {5045.25f, 560.0f}};
    const LecturaNivel l = leerTexto(escribirTexto(nivel));
    ASSERT_TRUE(l.valida()) << l.errores[0];
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(l.nivel.plataformas.size(), nivel.plataformas.size());
    for (std::size_t i = 0; i < nivel.plataformas.size(); ++i) {
        EXPECT_TRUE(mismosBits(l.nivel.plataformas[i].x, nivel.plataformas[i].x)) << i;
        EXPECT_TRUE(mismosBits(l.nivel.plataformas[i].y, nivel.plataformas[i].y)) << i;
    }
    EXPECT_TRUE(mismosBits(l.nivel.bandera.x, nivel.bandera.x));
    EXPECT_TRUE(mismosBits(l.nivel.bandera.y, nivel.bandera.y));
}

TEST(NivelTexto, ElVolcadoUsaLaFormaMasCorta) {
    // 0.1f is really 0.100000001490116..., yet "0.1" is enough to read back the same float. Whole
    // values carry no decimal point, and the flag is written last.
    const Nivel nivel = {{{400.0f, 700.0f}, {0.1f, -12.5f}}, {5500.0f, 800.0f}};
    EXPECT_EQ(escribirTexto(nivel), "plataforma 400 700\n"
                                    "plataforma 0.1 -12.5\n"
                                    "bandera 5500 800\n");
}

} // namespace
