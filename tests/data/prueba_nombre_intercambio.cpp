// The exchange's name key, which the server compares names by and the client folds a pack's
// author with to check the pack's hash: the two must agree on every letter.
#include <gtest/gtest.h>

#include <string>

#include "nucleo/nombre_intercambio.h"

namespace {
struct CasoClave {
    std::string nombre;
    std::string clave;
};

class ClaveDeNombre : public ::testing::TestWithParam<CasoClave> {};

TEST_P(ClaveDeNombre, PliegaSoloLasMayusculasAsciiYLatin1) {
    EXPECT_EQ(claveDeNombre(GetParam().nombre), GetParam().clave) << GetParam().nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ClaveDeNombre,
    ::testing::Values(CasoClave{"Ana", "ana"}, CasoClave{"ÁNADE", "ánade"},
                      CasoClave{"Ñandú", "ñandú"}, CasoClave{"ÀÞ", "àþ"},
                      // The multiplication sign sits among the capitals and is no letter.
                      CasoClave{"A×B", "a×b"},
                      // ß and ÿ have no Latin-1 capital; Ÿ (U+0178) is beyond Latin-1.
                      CasoClave{"ßÿŸ", "ßÿŸ"}, CasoClave{"Ωmega", "Ωmega"},
                      CasoClave{"[{ZZ}]", "[{zz}]"}, CasoClave{"", ""}));

TEST(IdentidadPaquete, NombraAlAutorPorSuClaveYLosNivelesEnOrden) {
    const std::string a = identidadPaquete(claveDeNombre("Ana"), "Mi paquete", {"h1", "h2"});
    EXPECT_EQ(a, identidadPaquete(claveDeNombre("ANA"), "Mi paquete", {"h1", "h2"}));
    EXPECT_NE(a, identidadPaquete(claveDeNombre("Ana"), "Mi paquete", {"h2", "h1"}));
    EXPECT_NE(a, identidadPaquete(claveDeNombre("Ana"), "mi paquete", {"h1", "h2"}))
        << "a pack's name keeps its case";
}
} // namespace
