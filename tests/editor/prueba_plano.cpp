// The edited level's geometry: the grid, the platform under the pointer, equality (the unsaved
// mark), and what a new level holds.
#include <cmath>

#include <gtest/gtest.h>

#include "plano.h"

namespace {

struct CasoAjuste {
    Vector2 punto;
    bool cuadricula;
    Vector2 esperado;
};

TEST(NivelEditado, AjustaALaCuadriculaODeUnidadEnUnidad) {
    const CasoAjuste casos[] = {
        {{503, 607}, true, {500, 610}},  {{505, 604.9f}, true, {510, 600}},
        {{-4, -6}, true, {-0.0f, -10}},  {{1924.6f, 899.4f}, true, {1920, 900}},
        {{503, 607}, false, {503, 607}}, {{503.6f, 607.4f}, false, {504, 607}},
    };
    for (const CasoAjuste& c : casos) {
        const Vector2 v = ajustar(c.punto, c.cuadricula);
        EXPECT_EQ(v.x, c.esperado.x) << c.punto.x << " cuadricula " << c.cuadricula;
        EXPECT_EQ(v.y, c.esperado.y) << c.punto.y << " cuadricula " << c.cuadricula;
    }
}

TEST(NivelEditado, LaPlataformaBajoElPunteroEsLaDeEncima) {
    Nivel nivel = nivelNuevo();
    nivel.plataformas = {{100, 500}, {300, 500}, {200, 510}};
    struct Caso {
        Vector2 punto;
        int indice;
    };
    const Caso casos[] = {
        {{100, 500}, 0},    // the corner itself
        {{199, 539}, 0},    // inside, just before the third one starts
        {{250, 520}, 2},    // where the first and the third overlap: the last drawn
        {{349.9f, 500}, 1}, // above the third one's top: the second
        {{450, 539}, 1},    {{550, 520}, -1}, // the width is 250: x 550 is past the second
        {{150, 540}, -1},                     // the height is 40
        {{99.9f, 510}, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(plataformaEn(nivel, c.punto), c.indice) << c.punto.x << ", " << c.punto.y;
}

TEST(NivelEditado, IgualdadPorPlataformasYBandera) {
    Nivel a = nivelNuevo(), b = nivelNuevo();
    EXPECT_TRUE(a == b);
    a.plataformas = {{1, 2}};
    EXPECT_FALSE(a == b);
    b.plataformas = {{1, 2}};
    EXPECT_TRUE(a == b);
    b.bandera.x += 10;
    EXPECT_FALSE(a == b);
    // A NaN never equals itself: such a level always counts as changed.
    a.plataformas = {{NAN, 2}};
    EXPECT_FALSE(a == a);
}

TEST(NivelEditado, UnNivelNuevoTieneLaBanderaEnElSueloDeLaPagina2) {
    const Nivel nuevo = nivelNuevo();
    EXPECT_TRUE(nuevo.plataformas.empty());
    EXPECT_GE(nuevo.bandera.x, 1920.0f);
    EXPECT_LT(nuevo.bandera.x + ANCHO_BANDERA, 3840.0f);
    EXPECT_EQ(nuevo.bandera.y, LIMITE_SUELO);
}

} // namespace
