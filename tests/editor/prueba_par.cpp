// A level saved in the editor leaves its par in the player's par cache, from the solver's verdict
// the editor already holds: the fewest frames of a route, or no par when there is no way; while
// the verdict is not known nothing is kept.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "alcance.h"
#include "editando.h"
#include "nucleo/pares.h"
#include "nucleo/repeticion.h"

using namespace falso;

namespace {
// The player's data folder is the whole run's: each case starts without a cache.
class ParGuardado : public Editando {
  protected:
    void SetUp() override {
        Editando::SetUp();
        std::filesystem::remove(cache());
    }
    std::string cache() const {
        return std::string(std::getenv("XDG_DATA_HOME")) + "/plataformas/" + ARCHIVO_PARES_PROPIOS;
    }
};
} // namespace

TEST_F(ParGuardado, ElParDelNivelGuardadoQuedaParaElJuego) {
    // No platforms, the flag on the floor 300 along: the solver walks 29 frames.
    escribir("nivel.dat", bytesNivel({}, {300, 900}));
    abrir("nivel.dat", comprobarAlcance);
    guion().clic(pantalla({1000, 400}), 3); // a platform out of the way
    esperarVeredictoEn(5);
    control(KEY_S, 7);
    correrHasta(10);
    EXPECT_EQ(leerPares(cache()), (Pares{{sumaArchivo("nivel.dat"), 29}}));
}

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
