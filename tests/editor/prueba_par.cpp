// A level saved in the editor leaves its par in the par cache of the game F6 starts, from the
// solver's verdict the editor already holds: the fewest frames of a route, or no par when there is
// no way; while the verdict is not known nothing is kept.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "alcance.h"
#include "editando.h"
#include "nucleo/pares.h"
#include "nucleo/repeticion.h"
#include "plataforma/carpetas.h"

using namespace falso;

namespace {
// The par cache of the game F6 starts: the one beside the editor runs where the editor runs, the
// installed launcher in the player's data folder (the whole run's: each case starts without one).
std::string cacheDelJuegoVecino() {
    return ARCHIVO_PARES_PROPIOS;
}
std::string cacheDelLanzador() {
    return std::string(std::getenv("XDG_DATA_HOME")) + "/plataformas/" + ARCHIVO_PARES_PROPIOS;
}

class ParGuardado : public Editando {
  protected:
    void SetUp() override {
        Editando::SetUp();
        std::filesystem::remove(cacheDelLanzador());
    }
    std::string cache() const { return cacheDelJuegoVecino(); }
};

struct JuegoLanzado {
    const char* nombre;
    bool porLanzador; // started with --juego, as the installed editor is
    std::string (*cache)();
    std::string (*otra)();
};

class ParParaElJuego : public ParGuardado, public ::testing::WithParamInterface<JuegoLanzado> {};
} // namespace

TEST_P(ParParaElJuego, ElParDelNivelGuardadoQuedaDondeLoLeeElJuego) {
    const JuegoLanzado& c = GetParam();
    // No platforms, the flag on the floor 300 along: the solver walks 29 frames.
    escribir("nivel.dat", bytesNivel({}, {300, 900}));
    abrir("nivel.dat", comprobarAlcance);
    editor->progresoDelJuego = carpetaProgresoJuegoLanzado(c.porLanzador);
    guion().clic(pantalla({1000, 400}), 3); // a platform out of the way
    esperarVeredictoEn(5);
    control(KEY_S, 7);
    correrHasta(10);
    EXPECT_EQ(leerPares(c.cache()), (Pares{{sumaArchivo("nivel.dat"), 29}}));
    EXPECT_FALSE(existe(c.otra()));
}

INSTANTIATE_TEST_SUITE_P(
    Juegos, ParParaElJuego,
    ::testing::Values(JuegoLanzado{"ElVecino", false, cacheDelJuegoVecino, cacheDelLanzador},
                      JuegoLanzado{"ElLanzador", true, cacheDelLanzador, cacheDelJuegoVecino}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ParGuardado, SinCaminoQuedaSinParYSinVeredictoNoSeGuardaNada) {
    abrir("nivel.dat");
    guion().tecla(KEY_LEFT_SHIFT, 2, 5).clic(pantalla({1500, 200}), 3); // a flag in the air
    esperarVeredictoEn(5);
    control(KEY_S, 7);
    correrHasta(10);
    EXPECT_EQ(leerPares(cache()), (Pares{{sumaArchivo("nivel.dat"), SIN_PAR}}));

    // The stand-in's way has no route: no frames to keep.
    TearDown();
    SetUp();
    abrir("nivel.dat");
    guion().clic(pantalla({1000, 400}), 3);
    esperarVeredictoEn(5);
    control(KEY_S, 7);
    correrHasta(10);
    EXPECT_TRUE(existe("nivel.dat"));
    EXPECT_FALSE(existe(cache()));
}
