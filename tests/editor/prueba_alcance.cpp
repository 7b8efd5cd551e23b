// The editor's question to the level solver: reachable, unreachable, and a cancelled search.
#include <gtest/gtest.h>

#include "alcance.h"

namespace {

TEST(Alcance, ElResolutorDelJuegoContesta) {
    const std::atomic<bool> seguir{false};
    Plano andando; // the flag on the floor of page 1: a walk
    andando.bandera = {600, LIMITE_SUELO};
    EXPECT_EQ(comprobarAlcance(andando, seguir), Alcance::Alcanzable);

    Plano enElAire; // high above an empty level: no jump gets there
    enElAire.bandera = {600, 100};
    EXPECT_EQ(comprobarAlcance(enElAire, seguir), Alcance::Inalcanzable);
}

TEST(Alcance, UnaBusquedaCanceladaNoDaVeredicto) {
    const std::atomic<bool> cancelada{true};
    Plano enElAire;
    enElAire.bandera = {600, 100};
    EXPECT_EQ(comprobarAlcance(enElAire, cancelada), Alcance::Desconocido);
}

} // namespace
