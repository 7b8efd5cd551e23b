// The game's --help, --version and --teclas: answered on standard output with status 0, under
// the name the program was started by, before anything of the game runs; whatever else is on
// the line.
#include <filesystem>
#include <regex>

#include "data/tiempos.h"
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
                           "--repetir ARCHIVO]\n     plataformas --teclas\n     plataformas "
                           "--help | --version\n",
                           0),
            0u)
            << salida();
        // Every entry of the table, each on a line of its own.
        for (const char* opcion : {"\n  CARPETA | ARCHIVO.dat  ", "\n  --grabar ARCHIVO       ",
                                   "\n  --repetir ARCHIVO      ", "\n  --teclas               ",
                                   "\n  --help                 ", "\n  --version              "})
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

struct CasoTeclas {
    const char* nombre;
    const char* ajustes; // nullptr: no settings file
    const char* tabla;
    const char* error; // after the file's name, or nullptr: none
};
class ListaTeclas : public Escenario, public ::testing::WithParamInterface<CasoTeclas> {};

const char* const DE_SIEMPRE =
    "Acci\u00f3n                Teclas               Mando\n"
    "Andar a la izquierda  Flecha izquierda, A  Cruceta izquierda del mando\n"
    "Andar a la derecha    Flecha derecha, D    Cruceta derecha del mando\n"
    "Saltar                Espacio              Bot\u00f3n A del mando\n"
    "Disparar              E                    Bot\u00f3n X del mando\n"
    "Pausa                 Esc                  Bot\u00f3n Start del mando\n"
    "Reloj                 T                    ninguno\n";

TEST_P(ListaTeclas, MuestraLaTablaDelJugadorYDondeSeGuarda) {
    const CasoTeclas& c = GetParam();
    // Where the game keeps it: the scenario's folder on Linux, the profile on Windows.
    const std::string ruta = archivoAjustesJuego();
    std::filesystem::remove(ruta);
    if (c.ajustes) {
        std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
        const std::string texto = c.ajustes;
        escribir(ruta, {texto.begin(), texto.end()});
    }
    argumentos = {"--teclas"};
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(salida(), std::string(c.tabla) + "\nSe guardan en \u00ab" + ruta + "\u00bb" +
                            (c.ajustes ? "." : " (todav\u00eda no existe: son las de siempre).") +
                            "\n");
    EXPECT_EQ(errores(), c.error ? "Los ajustes \u00ab" + ruta + "\u00bb" + c.error + "\n" : "");
    EXPECT_EQ(textos(), std::vector<std::string>{}) << "no window";
    EXPECT_EQ(existe(ruta), c.ajustes != nullptr) << "nothing written";
    std::filesystem::remove(ruta);
}
INSTANTIATE_TEST_SUITE_P(
    Casos, ListaTeclas,
    ::testing::Values(CasoTeclas{"SinArchivo", nullptr, DE_SIEMPRE, nullptr},
                      CasoTeclas{"SoloElReloj", "reloj 1\n", DE_SIEMPRE, nullptr},
                      CasoTeclas{
                          "Cambiadas",
                          "teclas.salto w flecha_arriba\nmando.salto ninguno\nmando.reloj a\n",
                          "Acci\u00f3n                Teclas               Mando\n"
                          "Andar a la izquierda  Flecha izquierda, A  Cruceta izquierda del mando\n"
                          "Andar a la derecha    Flecha derecha, D    Cruceta derecha del mando\n"
                          "Saltar                W, Flecha arriba     ninguno\n"
                          "Disparar              E                    Bot\u00f3n X del mando\n"
                          "Pausa                 Esc                  Bot\u00f3n Start del mando\n"
                          "Reloj                 T                    Bot\u00f3n A del mando\n",
                          nullptr},
                      CasoTeclas{"Danado", "teclas.salto volar\n", DE_SIEMPRE,
                                 " est\u00e1n da\u00f1ados en la l\u00ednea 1: tecla desconocida "
                                 "\u00abvolar\u00bb"}),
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
