// The editor's question to the level solver: reachable, unreachable, and a cancelled search.
#include <cmath>

#include <gtest/gtest.h>

#include "alcance.h"

namespace {

TEST(Alcance, ElResolutorDelJuegoContesta) {
    const std::atomic<bool> seguir{false};
    Nivel andando = nivelNuevo(); // the flag on the floor of page 1: a walk
    andando.bandera = {600, LIMITE_SUELO};
    EXPECT_EQ(comprobarAlcance(andando, seguir).alcance, Alcance::Alcanzable);

    // With its route: from the start to the flag's reach, a position a frame.
    const std::vector<Vector2> ruta = comprobarAlcance(andando, seguir).ruta;
    ASSERT_GT(ruta.size(), 1u);
    EXPECT_EQ(ruta.front().x, SALIDA_JUGADOR.x);
    EXPECT_EQ(ruta.front().y, SALIDA_JUGADOR.y);
    // The game's goal: the two corners less than 50 units apart on each axis.
    EXPECT_LT(std::fabs(ruta.back().x - andando.bandera.x), 50.0f);
    EXPECT_LT(std::fabs(ruta.back().y - andando.bandera.y), 50.0f);
    EXPECT_GE(std::fabs(ruta[ruta.size() - 2].x - andando.bandera.x), 50.0f);

    Nivel enElAire = nivelNuevo(); // high above an empty level: no jump gets there
    enElAire.bandera = {600, 100};
    EXPECT_EQ(comprobarAlcance(enElAire, seguir).alcance, Alcance::Inalcanzable);
    EXPECT_TRUE(comprobarAlcance(enElAire, seguir).ruta.empty());
}

TEST(Alcance, UnaBusquedaCanceladaNoDaVeredicto) {
    const std::atomic<bool> cancelada{true};
    Nivel enElAire = nivelNuevo();
    enElAire.bandera = {600, 100};
    EXPECT_EQ(comprobarAlcance(enElAire, cancelada).alcance, Alcance::Desconocido);
}

} // namespace
