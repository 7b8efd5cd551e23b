// `nivel tiempos` reads what the game wrote: a level finished with the clock on shows its best
// beside its par, from the shipped levels' files or a pack's in the player's folder; a damaged
// bests file is said and read as no best. `nivel pares` writes the par file the game reads.
#include <filesystem>
#include <sstream>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"
#include "nivel_core.h"
#include "nucleo/ajustes.h"
#include "nucleo/carpeta_paquete.h"
#include "nucleo/mejores.h"
#include "nucleo/pares.h"
#include "nucleo/tiempo.h"
#include "orden_tiempos.h"

using namespace falso;

namespace {
class OrdenTiempos : public Escenario {
  protected:
    const ComoPrograma nombre{"nivel"};
    int tiempos(const std::vector<std::string>& args) {
        salida.str("");
        errores.str("");
        const OrdenNivel anadidas[] = {ORDEN_TIEMPOS, ORDEN_PARES};
        return ejecutarNivel(args, salida, errores, anadidas);
    }
    std::ostringstream salida, errores;
};
} // namespace

TEST_F(OrdenTiempos, UnNivelTerminadoConElRelojMuestraSuMejorYSuPar) {
    // No platforms, the flag 300 units along: the solver's route walks 29 frames.
    escribir("assets/archivonivel0.dat", bytesNivel({}, {300, 900}));
    escribir("assets/archivonivel1.dat", bytesNivel({}, {600, 900}));
    std::filesystem::create_directories("config/plataformas");
    escribirAjustes("config/plataformas/ajustes.txt", {.reloj = true, .controles = {}});
    guion().dtPorDefecto = 0.02f;
    guion().clic(lugares::SOBRE_JUGAR, 0).clic(lugares::BOTON_NIVEL[0], 2).tecla(KEY_D, 3, 40);
    correrHasta(45);
    const Mejores m = leerMejores(archivoMejores(ARCHIVO_PROGRESO));
    ASSERT_TRUE(m.niveles[0].hay) << errores.str();

    ASSERT_EQ(tiempos({"tiempos"}), 0) << errores.str();
    EXPECT_EQ(salida.str(),
              "1 " + textoTiempo(m.niveles[0].segundos) + " 0:00.483\n" + "2 \u2014 0:01.067\n");
    EXPECT_EQ(errores.str(), "");

    // The par file, when there is one, is what it reads; the solver only for what it lacks.
    ASSERT_EQ(tiempos({"pares", "assets", ARCHIVO_PARES_ENVIADOS}), 0) << errores.str();
    EXPECT_EQ(leerPares(ARCHIVO_PARES_ENVIADOS),
              (Pares{{sumaArchivo("assets/archivonivel0.dat"), 29},
                     {sumaArchivo("assets/archivonivel1.dat"), 64}}));
    escribirPares(ARCHIVO_PARES_ENVIADOS, {{sumaArchivo("assets/archivonivel1.dat"), 600}});
    ASSERT_EQ(tiempos({"tiempos"}), 0);
    EXPECT_EQ(salida.str(),
              "1 " + textoTiempo(m.niveles[0].segundos) + " 0:00.483\n" + "2 \u2014 0:10.000\n");
}

TEST_F(OrdenTiempos, UnPaqueteLeeSusMejoresDeLaCarpetaDelJugador) {
    std::filesystem::create_directories("cuevas");
    escribir("cuevas/archivonivel0.dat", bytesNivel({}, {300, 900}));
    const std::string progreso = archivoProgresoPaquete(std::filesystem::canonical("cuevas"));
    std::filesystem::create_directories(CARPETA_PROGRESO_PAQUETES);
    Mejores m;
    m.niveles[0] = {true, sumaArchivo("cuevas/archivonivel0.dat"), 61.25};
    escribirMejores(archivoMejores(progreso), m);
    ASSERT_EQ(tiempos({"tiempos", "cuevas"}), 0) << errores.str();
    EXPECT_EQ(salida.str(), "1 1:01.250 0:00.483\n");

    // A best made on other bytes of the level is no best of this one.
    escribir("cuevas/archivonivel0.dat", bytesNivel({}, {310, 900}));
    ASSERT_EQ(tiempos({"tiempos", "cuevas"}), 0);
    EXPECT_EQ(salida.str().substr(0, 5), "1 \u2014");

    escribir(archivoMejores(progreso), {'P', 'M', 'E', 'J'});
    ASSERT_EQ(tiempos({"tiempos", "cuevas"}), 0);
    EXPECT_EQ(salida.str().substr(0, 5), "1 \u2014");
    EXPECT_EQ(errores.str(), "nivel: Los mejores tiempos \u00ab" + archivoMejores(progreso) +
                                 "\u00bb est\u00e1n da\u00f1ados: tiene 4 bytes y no 72\n");
    EXPECT_TRUE(existe(archivoMejores(progreso))) << "the tool only reads";
}

TEST_F(OrdenTiempos, LoQueNoSePuedeLeerSaleConUno) {
    EXPECT_EQ(tiempos({"tiempos", "no-existe"}), 1);
    EXPECT_NE(errores.str().find("no-existe"), std::string::npos) << errores.str();
    std::filesystem::create_directories("vacio");
    EXPECT_EQ(tiempos({"tiempos", "vacio"}), 1);
    EXPECT_EQ(tiempos({"tiempos", "a", "b"}), 2) << "at most one pack";
}
