// The editor's view: one reference page fitted between the bars, pixels to level units, pages.
#include <cmath>

#include <gtest/gtest.h>

#include "plano.h"
#include "vista.h"

namespace {

TEST(Vista, LaPaginaCabeEntreLasBarrasSinDeformarse) {
    struct Caso {
        int ancho, alto;
        float escala, origenX, origenY;
    };
    // The bars take 44 lines above and 50 below. 1600 x 900: the 806 lines between them limit
    // the height; 1920 x 1174 holds the page at its own size; 800 x 900: the width limits,
    // centred vertically; 1280 x 720, the smallest laptop screen: the height.
    const Caso casos[] = {
        {1600, 900, 806.0f / 1080, (1600 - 1920 * (806.0f / 1080)) / 2, 44},
        {1920, 1174, 1.0f, 0, 44},
        {800, 900, 800.0f / 1920, 0, 44 + (806 - 1080 * (800.0f / 1920)) / 2},
        {1280, 720, 626.0f / 1080, (1280 - 1920 * (626.0f / 1080)) / 2, 44},
    };
    for (const Caso& c : casos) {
        const Vista v = calcularVista(c.ancho, c.alto);
        EXPECT_FLOAT_EQ(v.escala, c.escala) << c.ancho << "x" << c.alto;
        EXPECT_NEAR(v.origenX, c.origenX, 1e-3) << c.ancho << "x" << c.alto;
        EXPECT_NEAR(v.origenY, c.origenY, 1e-3) << c.ancho << "x" << c.alto;
    }
}

TEST(Vista, DePixelesAUnidadesDelNivelConDesplazamiento) {
    const Vista v = calcularVista(1600, 900);
    const Vector2 esquina = aNivel(v, 0, {v.origenX, v.origenY});
    EXPECT_FLOAT_EQ(esquina.x, 0);
    EXPECT_FLOAT_EQ(esquina.y, 0);
    const Vector2 p = aNivel(v, 1920, {v.origenX + 100 * v.escala, v.origenY + 900 * v.escala});
    EXPECT_NEAR(p.x, 2020, 0.01);
    EXPECT_NEAR(p.y, 900, 0.01);
    // The camera draws a level point where aNivel reads it back.
    const Camera2D c = camaraEditor(v, 1920);
    EXPECT_FLOAT_EQ((2020 - c.target.x) * c.zoom + c.offset.x, v.origenX + 100 * v.escala);
}

TEST(Vista, SoloLaPaginaRecibeClics) {
    const Vista v = calcularVista(1600, 900);
    EXPECT_TRUE(sobrePagina(v, {v.origenX + 1, v.origenY + 1}));
    EXPECT_FALSE(sobrePagina(v, {v.origenX - 1, 100})); // left margin
    EXPECT_FALSE(sobrePagina(v, {800, 10}));            // help bar
    EXPECT_FALSE(sobrePagina(v, {800, 900 - 10}));      // status line
    EXPECT_FALSE(sobrePagina(v, {v.origenX + 1920 * v.escala + 1, 100}));
}

TEST(Vista, PaginasDelNivel) {
    EXPECT_EQ(paginaDe(0), 1);
    EXPECT_EQ(paginaDe(1919.9f), 1);
    EXPECT_EQ(paginaDe(1920), 2);
    EXPECT_EQ(paginaDe(-1), 0);
    EXPECT_EQ(paginaDe(1e30f), 1000001); // far away, yet no overflow
    EXPECT_EQ(paginaActual(0), 1);
    EXPECT_EQ(paginaActual(959), 1);
    EXPECT_EQ(paginaActual(961), 2);

    Nivel nivel = nivelNuevo();
    nivel.bandera = {100, 900};
    EXPECT_EQ(paginasUsadas(nivel), 1);
    nivel.plataformas = {{5000, 700}};
    EXPECT_EQ(paginasUsadas(nivel), 3);
    // One page past the last used, never left of the level's wall.
    EXPECT_EQ(limitarDesplazamiento(nivel, -50), 0);
    EXPECT_EQ(limitarDesplazamiento(nivel, 4000), 4000);
    EXPECT_EQ(limitarDesplazamiento(nivel, 9000), 3 * 1920);
}

} // namespace
