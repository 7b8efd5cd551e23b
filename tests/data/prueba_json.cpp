// The reader of the exchange's JSON: what it takes, what it refuses (as a table), the escapes
// turned into UTF-8, the nesting bound; and strings written back for a request.
#include <gtest/gtest.h>

#include <string>

#include "nucleo/json.h"

namespace {
TEST(Json, LeeUnaRespuestaDelIntercambio) {
    // The raw string runs over a line break, so a newline between a colon and its value must be
    // skipped like any blank.
    const auto v = leerJson(R"( {"hash": "ab", "niveles": [{"hash": "c", "par": {"estado":
        "calculado", "segundos": 5.8E0}}, {"hash": "d"}], "nuevo": true, "x": null, "n": -0.5e-1} )");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->textoDe("hash"), "ab");
    const ValorJson* niveles = v->campo("niveles");
    ASSERT_NE(niveles, nullptr);
    ASSERT_EQ(niveles->lista.size(), 2u);
    EXPECT_EQ(niveles->lista[1].textoDe("hash"), "d");
    EXPECT_DOUBLE_EQ(niveles->lista[0].campo("par")->campo("segundos")->numero, 5.8);
    EXPECT_TRUE(v->campo("nuevo")->logico);
    EXPECT_EQ(v->campo("x")->tipo, ValorJson::Tipo::Nulo);
    EXPECT_DOUBLE_EQ(v->campo("n")->numero, -0.05);
    // A missing name gives a null pointer, while a name present with null, like x above, gives a
    // value of type Nulo.
    EXPECT_EQ(v->campo("falta"), nullptr);
    EXPECT_EQ(v->textoDe("nuevo"), "") << "not text";
}

TEST(Json, LosEscapesDanUtf8) {
    EXPECT_EQ(leerJson(R"("a\"\\\/\b\f\n\r\t")")->texto, "a\"\\/\b\f\n\r\t");
    EXPECT_EQ(leerJson(R"("\u00e9\u20ac")")->texto, "\u00e9\u20ac");
    // A surrogate pair joins into one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    EXPECT_EQ(leerJson(R"("\ud83d\ude00")")->texto, "\U0001F600");
    // The literal is split because the c of cord is a hex digit and would be taken into the \xa9
    // escape.
    EXPECT_EQ(leerJson("\"r\xc3\xa9"
                       "cord\"")
                  ->texto,
              "r\u00e9cord");
}

TEST(Json, ElMismoNombreDosVecesValeElUltimo) {
    EXPECT_EQ(leerJson(R"({"a": "1", "a": "2"})")->textoDe("a"), "2");
}

TEST(Json, RechazaLoQueNoEsJson) {
    // The raw byte cases are, in order, a byte UTF-8 never uses, an overlong slash, an encoded
    // surrogate, a code point above U+10FFFF and a lead byte with no continuation. 1e999 is well
    // formed but overflows a double.
    const std::string malos[] = {
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "[,1]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{a:1}",
        "\"sin fin",
        "tru",
        "nul",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "1 2",
        "{} {}",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"a\nb\"",
        "\"\xff\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xc3\"",
        "1e999",
        "[" + std::string(3, '"'),
    };
    for (const std::string& m : malos)
        EXPECT_FALSE(leerJson(m)) << m;
}

TEST(Json, ElAnidamientoTieneTope) {
    const auto anidado = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    // The outermost list does not count towards the bound, so one more bracket than the constant
    // is the deepest text accepted.
    EXPECT_TRUE(leerJson(anidado(PROFUNDIDAD_MAXIMA_JSON + 1)));
    EXPECT_FALSE(leerJson(anidado(PROFUNDIDAD_MAXIMA_JSON + 2)));
    EXPECT_FALSE(leerJson(anidado(100000))) << "and no stack overflow on the way";
}

TEST(Json, UnTextoEscritoSeLeeIgual) {
    // The reader refuses a raw newline inside a string, so the round trip holds only if textoJson
    // escapes it.
    for (const std::string t : {"", "Ana", "comillas \" y \\ barras", "l\u00ednea\nnueva\t\x01",
                                "\u00a1r\u00e9cord! \U0001F600"}) {
        const auto v = leerJson(textoJson(t));
        ASSERT_TRUE(v) << textoJson(t);
        EXPECT_EQ(v->texto, t);
    }
    // 0x1f has no short escape, so it takes the four-digit form, in lower-case hex.
    EXPECT_EQ(textoJson("a\"b\x1f"), "\"a\\\"b\\u001f\"");
}
} // namespace
