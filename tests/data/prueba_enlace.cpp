// The exchange's links and server names: each form taken and each refused, as a table; which
// servers are this machine's (plain HTTP) and which are reached by HTTPS; the names of their
// files.
#include <gtest/gtest.h>

#include <string>

#include "nucleo/enlace.h"

namespace {
// Lowercase on purpose: the row written in capitals must come out as this same text.
const std::string H = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// One link and what must come of it. Refused rows leave the server and type as {}, which are not
// compared.
struct CasoEnlace {
    std::string texto;
    bool valido;
    // Port 0 means that the link names none.
    Servidor servidor;
    TipoEnlace tipo;
    std::string motivo; // a part of it, for the refused ones
};

class Enlaces : public ::testing::TestWithParam<CasoEnlace> {};

// Accepted links are checked field by field and then through textoEnlace and back; refused ones
// only by their reason.
TEST_P(Enlaces, SeLeenONoComoDice) {
    const CasoEnlace& c = GetParam();
    const LecturaEnlace l = leerEnlace(c.texto);
    // ASSERT rather than EXPECT, because the lines below dereference the optional. The reason is
    // printed to show why a good link was refused.
    ASSERT_EQ(l.enlace.has_value(), c.valido) << c.texto << ": " << l.motivo;
    if (c.valido) {
        EXPECT_EQ(l.enlace->servidor, c.servidor);
        EXPECT_EQ(l.enlace->tipo, c.tipo);
        EXPECT_EQ(l.enlace->hash, H);
        EXPECT_EQ(l.motivo, "");
        // Written back and read again, the same link.
        EXPECT_EQ(leerEnlace(textoEnlace(*l.enlace)).enlace, l.enlace);
    } else {
        // Looks for a fragment, so the full wording can change. A refused row must give a fragment
        // that is not empty, since an empty one is found in any text.
        EXPECT_NE(l.motivo.find(c.motivo), std::string::npos) << l.motivo;
    }
}

// Shared by the rows whose subject is not the server.
const Servidor LOCAL{"127.0.0.1", 8090};
// Scheme, host and hash are taken in any letter case and kept in lowercase. One slash after the
// hash is allowed, two are not. An IPv6 host keeps its brackets, and only IPv6 may use them. Ports
// run from 1 to 65535; an explicit 0 is refused, which leaves 0 free to mean no port, and 000080
// is refused although its value is 80. DNS allows 63 characters in a label and 253 in a name, so
// the rows with 64 and 254 fall just outside. The hash rows try 63 digits, 65, and 64 with a "g".
INSTANTIATE_TEST_SUITE_P(
    Tabla, Enlaces,
    ::testing::Values(
        CasoEnlace{"plataformas://127.0.0.1:8090/paquete/" + H, true, LOCAL, TipoEnlace::Paquete,
                   ""},
        CasoEnlace{"plataformas://127.0.0.1:8090/marca/" + H, true, LOCAL, TipoEnlace::Marca, ""},
        CasoEnlace{"plataformas://127.0.0.1:8090/paquete/" + H + "/", true, LOCAL,
                   TipoEnlace::Paquete, ""},
        CasoEnlace{
            "PLATAFORMAS://Intercambio.Example.ORG/paquete/" +
                std::string("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"),
            true,
            {"intercambio.example.org", 0},
            TipoEnlace::Paquete,
            ""},
        CasoEnlace{"plataformas://[::1]:9000/paquete/" + H,
                   true,
                   {"[::1]", 9000},
                   TipoEnlace::Paquete,
                   ""},
        CasoEnlace{"plataformas://[::1]/marca/" + H, true, {"[::1]", 0}, TipoEnlace::Marca, ""},
        CasoEnlace{"plataformas://a-b.c:65535/paquete/" + H,
                   true,
                   {"a-b.c", 65535},
                   TipoEnlace::Paquete,
                   ""},
        CasoEnlace{"https://127.0.0.1/paquete/" + H, false, {}, {}, "empieza por plataformas://"},
        CasoEnlace{"plataformas:/127.0.0.1/paquete/" + H, false, {}, {}, "empieza por"},
        CasoEnlace{"", false, {}, {}, "empieza por"},
        CasoEnlace{"plataformas://", false, {}, {}, "le falta"},
        CasoEnlace{"plataformas://127.0.0.1", false, {}, {}, "le falta"},
        CasoEnlace{"plataformas://127.0.0.1/paquete", false, {}, {}, "le falta"},
        CasoEnlace{"plataformas:///paquete/" + H, false, {}, {}, "falta el servidor"},
        CasoEnlace{"plataformas://127.0.0.1:0/paquete/" + H, false, {}, {}, "puerto"},
        CasoEnlace{"plataformas://127.0.0.1:65536/paquete/" + H, false, {}, {}, "puerto"},
        CasoEnlace{"plataformas://127.0.0.1:/paquete/" + H, false, {}, {}, "puerto"},
        CasoEnlace{"plataformas://127.0.0.1:80a/paquete/" + H, false, {}, {}, "puerto"},
        CasoEnlace{"plataformas://127.0.0.1:000080/paquete/" + H, false, {}, {}, "puerto"},
        CasoEnlace{"plataformas://ana@127.0.0.1/paquete/" + H, false, {}, {}, "HOST"},
        CasoEnlace{"plataformas://ho st/paquete/" + H, false, {}, {}, "HOST"},
        CasoEnlace{"plataformas://-malo.org/paquete/" + H, false, {}, {}, "no es un nombre"},
        CasoEnlace{"plataformas://malo-.org/paquete/" + H, false, {}, {}, "no es un nombre"},
        CasoEnlace{"plataformas://ma..lo/paquete/" + H, false, {}, {}, "no es un nombre"},
        CasoEnlace{"plataformas://ma_lo/paquete/" + H, false, {}, {}, "no es un nombre"},
        CasoEnlace{"plataformas://[::1/paquete/" + H, false, {}, {}, "no es un nombre"},
        CasoEnlace{"plataformas://[::1]x/paquete/" + H, false, {}, {}, ":PUERTO"},
        CasoEnlace{"plataformas://[1.2.3.4]/paquete/" + H, false, {}, {}, "no es un nombre"},
        CasoEnlace{"plataformas://127.0.0.1/nivel/" + H, false, {}, {}, "/paquete/HASH o"},
        CasoEnlace{"plataformas://127.0.0.1/paquete/" + H.substr(1), false, {}, {}, "64 cifras"},
        CasoEnlace{"plataformas://127.0.0.1/paquete/" + H + "0", false, {}, {}, "64 cifras"},
        CasoEnlace{
            "plataformas://127.0.0.1/paquete/" + H.substr(1) + "g", false, {}, {}, "64 cifras"},
        CasoEnlace{"plataformas://127.0.0.1/paquete/" + H + "?x=1", false, {}, {}, "64 cifras"},
        CasoEnlace{"plataformas://127.0.0.1/paquete/" + H + "//", false, {}, {}, "64 cifras"},
        CasoEnlace{"plataformas://127.0.0.1/paquete/x/" + H, false, {}, {}, "64 cifras"},
        CasoEnlace{"plataformas://" + std::string(254, 'a') + "/paquete/" + H,
                   false,
                   {},
                   {},
                   "no es un nombre"},
        CasoEnlace{"plataformas://" + std::string(64, 'a') + ".org/paquete/" + H,
                   false,
                   {},
                   {},
                   "no es un nombre"}));

TEST(Servidores, SeLeenConOSinEsquema) {
    struct Caso {
        const char* texto;
        // Empty for a text that must be refused. Comparing optionals covers both outcomes at once,
        // since two empty ones are equal.
        std::optional<Servidor> esperado;
    };
    // A lone slash at the end is accepted, but a path, a query, a user name or an unknown scheme
    // is refused, not dropped.
    const Caso casos[] = {
        {"127.0.0.1:8090", Servidor{"127.0.0.1", 8090}},
        {"http://127.0.0.1:8090/", Servidor{"127.0.0.1", 8090}},
        {"https://Intercambio.example", Servidor{"intercambio.example", 0}},
        {"plataformas://localhost:1", Servidor{"localhost", 1}},
        {"[::1]:8090", Servidor{"[::1]", 8090}},
        {"", std::nullopt},
        {"127.0.0.1:8090/api", std::nullopt},
        {"ftp://127.0.0.1", std::nullopt},
        {"127.0.0.1:8090?x", std::nullopt},
        {"ana@127.0.0.1", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(leerServidor(c.texto).servidor, c.esperado) << c.texto;
}

TEST(Servidores, LosDeEstaMaquinaVanPorHttpYLosDemasPorHttps) {
    struct Caso {
        Servidor s;
        const char* base;
    };
    const Caso casos[] = {
        {{"127.0.0.1", 8090}, "http://127.0.0.1:8090"},
        {{"127.1.2.3", 0}, "http://127.1.2.3"},
        {{"localhost", 80}, "http://localhost:80"},
        {{"[::1]", 9000}, "http://[::1]:9000"},
        // Only the loopback's own addresses: not names that start like them.
        {{"127.0.0.1.example.org", 0}, "https://127.0.0.1.example.org"},
        {{"127.0.0.256", 0}, "https://127.0.0.256"},
        {{"127.0.0", 0}, "https://127.0.0"},
        {{"localhost.example", 0}, "https://localhost.example"},
        {{"[::2]", 0}, "https://[::2]"},
        {{"10.0.0.1", 8090}, "https://10.0.0.1:8090"},
        {{"intercambio.example", 0}, "https://intercambio.example"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(direccionBase(c.s), c.base) << c.s.host;
}

// Windows does not allow a colon in a file name, so the host and port text cannot be used as it
// is.
TEST(Servidores, SusArchivosTienenNombresQueTomaCualquierSistema) {
    EXPECT_EQ(claveServidor({"127.0.0.1", 8090}), "127.0.0.1_8090");
    // The brackets go and each colon of the host becomes a hyphen, so [::1] turns into --1; then
    // the port follows an underscore. Host names cannot contain an underscore, as the ma_lo link
    // shows, so the separator is not confused with part of a name.
    EXPECT_EQ(claveServidor({"[::1]", 8090}), "--1_8090");
    // With port 0 there is neither underscore nor number.
    EXPECT_EQ(claveServidor({"intercambio.example", 0}), "intercambio.example");
    // Two ports of one host are two exchanges.
    EXPECT_NE(claveServidor({"127.0.0.1", 8090}), claveServidor({"127.0.0.1", 8091}));
}
} // namespace
