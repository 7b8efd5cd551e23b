// The game's --help and --version: answered on standard output with status 0, under the name
// the program was started by, before anything of the game runs; whatever else is on the line.
#include <regex>

#include "escenario.h"

namespace falso {
namespace {

struct Pregunta {
    const char* nombre;
    std::vector<std::string> args;
    bool ayuda; // the help, else the version
};

class Informacion : public Escenario, public ::testing::WithParamInterface<Pregunta> {};

TEST_P(Informacion, ContestaSinQueElJuegoEmpiece) {
    const ComoPrograma nombre("plataformas");
    argumentos = GetParam().args;
    EXPECT_EQ(ejecutar(), 0);
    if (GetParam().ayuda) {
        EXPECT_EQ(
            salida().rfind("uso: plataformas [CARPETA | ARCHIVO.dat | ENLACE] [--grabar ARCHIVO | "
                           "--repetir ARCHIVO]\n     plataformas --help | --version\n",
                           0),
            0u)
            << salida();
        // Every entry of the table, each on a line of its own.
        for (const char* opcion : {"\n  CARPETA | ARCHIVO.dat  ", "\n  --grabar ARCHIVO       ",
                                   "\n  --repetir ARCHIVO      ", "\n  --help                 ",
                                   "\n  --version              "})
            EXPECT_NE(salida().find(opcion), std::string::npos) << opcion << "\n" << salida();
    } else {
        EXPECT_TRUE(
            std::regex_match(salida(), std::regex("plataformas [0-9]+\\.[0-9]+\\.[0-9]+\n")))
            << salida();
    }
    EXPECT_EQ(errores(), "");
    // No window, no file read or written, and no banner from a player that never played.
    EXPECT_EQ(textos(), std::vector<std::string>{});
    EXPECT_EQ(salida().find("MENSAJE DESTRUCTOR"), std::string::npos);
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
    EXPECT_FALSE(existe("progreso"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Informacion,
    ::testing::Values(Pregunta{"Ayuda", {"--help"}, true},
                      Pregunta{"Version", {"--version"}, false},
                      // The pack is not even looked for: it does not exist.
                      Pregunta{"AyudaConPaquete", {"no-existe", "--help"}, true},
                      Pregunta{"VersionConRepeticion", {"--repetir", "no.rep", "--version"}, false},
                      Pregunta{"AmbasGanaLaAyuda", {"--version", "--help"}, true},
                      // Both replay options are refused together, but not when asking for help.
                      Pregunta{"AyudaConGrabarYRepetir",
                               {"--grabar", "a.rep", "--repetir", "b.rep", "--help"},
                               true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Escenario, UnaOpcionDesconocidaAntesDeLaAyudaSigueSiendoUnError) {
    const ComoPrograma nombre("plataformas");
    argumentos = {"--volar", "--help"};
    EXPECT_EQ(ejecutar(), 2);
    EXPECT_EQ(salida(), "");
    EXPECT_EQ(errores().rfind("plataformas: opción no reconocida: --volar\nuso: plataformas ", 0),
              0u)
        << errores();
}

} // namespace
} // namespace falso
