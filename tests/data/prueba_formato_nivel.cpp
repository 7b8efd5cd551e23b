// The one level decoder: each shape a file's bytes can take, what the game's rule makes of it,
// and the points read bit for bit where the file holds them.
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "nucleo/formato_nivel.h"
#include "escenario.h"

namespace {
using falso::bytesNivel;
using Bytes = std::vector<std::uint8_t>;

constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();
constexpr std::int32_t MAXIMA = std::numeric_limits<std::int32_t>::max();

Bytes conCola(Bytes b, std::size_t n) {
    b.insert(b.end(), n, 0xAB);
    return b;
}
Bytes cortado(Bytes b, std::size_t largo) {
    b.resize(largo);
    return b;
}

struct Caso {
    const char* nombre;
    Bytes datos;
    FormaNivel forma;
    bool cargaElJuego;
    std::uint64_t esperado; // bytes the count asks for, 0 where there is no count to read
    std::size_t sobrantes;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

const std::vector<Vector2> DOS = {{100, 700}, {-20.5f, 650}};

const Caso CASOS[] = {
    {"Bueno", bytesNivel(DOS, {3000, 850}), FormaNivel::Completo, true, 28, 0},
    {"SoloBandera", bytesNivel({}, {640, 820}), FormaNivel::Completo, true, 12, 0},
    {"Vacio", {}, FormaNivel::Vacio, false, 0, 0},
    {"CuentaAMedias", {0x02, 0x00, 0x00}, FormaNivel::SinCuenta, false, 0, 0},
    {"SinBandera", cortado(bytesNivel(DOS, {3000, 850}), 20), FormaNivel::Cortado, false, 28, 0},
    {"UnByteCorto", cortado(bytesNivel(DOS, {3000, 850}), 27), FormaNivel::Cortado, false, 28, 0},
    {"CuentaNegativa", bytesNivel(-1, DOS, {3000, 850}), FormaNivel::CuentaNegativa, false, 0, 0},
    {"CuentaMinima", bytesNivel(std::numeric_limits<std::int32_t>::min(), DOS, {1, 2}),
     FormaNivel::CuentaNegativa, false, 0, 0},
    {"CuentaUnaDeMas", bytesNivel(3, DOS, {3000, 850}), FormaNivel::Cortado, false, 36, 0},
    {"CuentaEnorme", bytesNivel(MAXIMA, DOS, {3000, 850}), FormaNivel::Cortado, false,
     4 + 8 * (std::uint64_t(MAXIMA) + 1), 0},
    // Too small a count: the game takes the second platform for the flag and never reads on.
    {"CuentaCorta", bytesNivel(1, DOS, {3000, 850}), FormaNivel::ConCola, true, 20, 8},
    {"BytesTrasLaBandera", conCola(bytesNivel(DOS, {3000, 850}), 3), FormaNivel::ConCola, true, 28,
     3},
    {"NoFinitos", bytesNivel({{NAN_F, -INF_F}}, {INF_F, 1}), FormaNivel::Completo, true, 20, 0},
};

class FormatoNivel : public testing::TestWithParam<Caso> {};

TEST_P(FormatoNivel, FormaReglaDelJuegoYPuntos) {
    const Caso& c = GetParam();
    const NivelDecodificado d = decodificarNivel(c.datos);
    EXPECT_EQ(d.forma, c.forma);
    EXPECT_EQ(loCargaElJuego(d), c.cargaElJuego);
    EXPECT_EQ(d.tamano, c.datos.size());
    EXPECT_EQ(d.esperado, c.esperado);
    EXPECT_EQ(d.sobrantes(), c.sobrantes);
    if (!c.cargaElJuego) {
        EXPECT_TRUE(d.nivel.plataformas.empty()); // nothing allocated for a file refused
        return;
    }
    ASSERT_EQ(d.nivel.plataformas.size(), static_cast<std::size_t>(d.cuenta));
    // Every point exactly as its 8 bytes, NaN and infinities included.
    for (std::size_t i = 0; i < d.nivel.plataformas.size(); ++i)
        EXPECT_EQ(std::memcmp(&d.nivel.plataformas[i], &c.datos[bytePlataforma(i)], BYTES_PUNTO), 0)
            << "plataforma " << i;
    EXPECT_EQ(
        std::memcmp(&d.nivel.bandera, &c.datos[bytePlataforma(d.nivel.plataformas.size())], 8), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, FormatoNivel, testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// What the decoder reads, the encoder writes back byte for byte, and the other way round.
TEST(FormatoNivelIdaYVuelta, CodificarLoDecodificado) {
    const Bytes datos = bytesNivel({{400, 700}, {0.1f, -0.0f}, {1e-40f, 3e38f}}, {5500, 800});
    const NivelDecodificado d = decodificarNivel(datos);
    ASSERT_EQ(d.forma, FormaNivel::Completo);
    EXPECT_EQ(codificar(d.nivel), datos);
}

} // namespace
