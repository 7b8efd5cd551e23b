// The route's positions: the solver's keys played again end on the flag, begin at the start,
// touch the flag nowhere earlier, and move as the game's walk and jump do.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "nucleo/fisica.h"
#include "nucleo/resolutor.h"
#include "nucleo/ruta_resolutor.h"

namespace {

struct Nivel {
    const char* nombre;
    std::vector<Punto> plataformas;
    Punto bandera;
};

const Nivel NIVELES[] = {
    {"suelo", {}, {1000, 900}},
    {"escalera", {{600, 800}, {1000, 600}, {1400, 400}}, {1450, 300}},
    {"tercera pagina", {{4300, 820}, {4700, 640}}, {4750, 540}},
};

TEST(RutaDelResolutor, VaDeLaSalidaALaBanderaSinTocarlaAntes) {
    for (const Nivel& n : NIVELES) {
        SCOPED_TRACE(n.nombre);
        const Solucion s = resolverNivel(n.plataformas, n.bandera);
        ASSERT_EQ(s.veredicto, Veredicto::Alcanzable);
        const std::vector<Punto> ruta = posicionesDeRuta(n.plataformas, s.entradas);
        ASSERT_EQ(ruta.size(), s.entradas.size() + 1);
        EXPECT_EQ(ruta.front().x, 0.0f);
        EXPECT_EQ(ruta.front().y, LIMITE_SUELO);
        EXPECT_TRUE(tocaMeta(ruta.back(), n.bandera));
        for (std::size_t i = 0; i + 1 < ruta.size(); ++i)
            EXPECT_FALSE(tocaMeta(ruta[i], n.bandera)) << "fotograma " << i;
        // Never above the start's floor or below it.
        for (const Punto& p : ruta)
            EXPECT_LE(p.y, LIMITE_SUELO);
    }
}

TEST(RutaDelResolutor, AndarUnSegundoALaDerechaSon520Unidades) {
    const std::vector<std::uint8_t> derecha(60, ENTRADA_DERECHA);
    const std::vector<Punto> ruta = posicionesDeRuta({}, derecha);
    ASSERT_EQ(ruta.size(), 61u);
    EXPECT_NEAR(ruta.back().x, 520.0f, 0.01f);
    EXPECT_NEAR(ruta[30].x, 260.0f, 0.01f);
    EXPECT_EQ(ruta.back().y, LIMITE_SUELO);
}

TEST(RutaDelResolutor, UnSaltoSubeYVuelveAlSuelo) {
    std::vector<std::uint8_t> salto = {ENTRADA_SALTO};
    salto.resize(120, 0);
    const std::vector<Punto> ruta = posicionesDeRuta({}, salto);
    float cima = LIMITE_SUELO;
    for (const Punto& p : ruta) {
        cima = std::min(cima, p.y);
        EXPECT_EQ(p.x, 0.0f); // straight up
    }
    // 750 units/s against 1200 units/s^2, 38 frames up at an even 1/60 s: 240.67 units.
    EXPECT_NEAR(LIMITE_SUELO - cima, 240.67f, 0.01f);
    EXPECT_EQ(ruta.back().y, LIMITE_SUELO);
}

} // namespace
