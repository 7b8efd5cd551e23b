// The editor's command line: its table of options with --help and --version, the pictures looked
// for before anything else (and the refusal, naming where, when there are none), a damaged
// level refused before any window opens.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "data/catalogo.h"
#include "escenario.h"
#include "principal.h"

namespace falso {
namespace {

class Principal : public Escenario {
  protected:
    int ejecutarCon(std::vector<std::string> args) {
        salidaTexto.str("");
        erroresTexto.str("");
        return ejecutarEditor(args, salidaTexto, erroresTexto);
    }
    // Every picture the editor draws, as files (the stand-in decodes none of them).
    void ponerDibujos(const std::string& carpetaDibujos) {
        std::filesystem::create_directories(carpetaDibujos);
        for (const TexturaCatalogo& t : TEXTURAS)
            if (t.enEditor) escribir(rutaRecurso(carpetaDibujos, t.archivo), {0});
    }
    std::ostringstream salidaTexto, erroresTexto;
    const ComoPrograma nombre{"plataformas-editor"};
};

TEST_F(Principal, AyudaYVersionDeSuTabla) {
    EXPECT_EQ(ejecutarCon({"--help"}), 0);
    const std::string ayuda = salidaTexto.str();
    EXPECT_EQ(ayuda.rfind("uso: plataformas-editor [--recursos CARPETA] [--juego PROGRAMA] "
                          "ARCHIVO.dat|PAQUETE\n     plataformas-editor --help | --version\n",
                          0),
              0u)
        << ayuda;
    for (const char* entrada : {"\n  ARCHIVO.dat | PAQUETE  ", "\n  --recursos CARPETA     ",
                                "\n  --juego PROGRAMA       ", "\n  --help                 ",
                                "\n  --version              "})
        EXPECT_NE(ayuda.find(entrada), std::string::npos) << entrada << "\n" << ayuda;
    // The help is answered whatever else the line holds, and without pictures.
    EXPECT_EQ(ejecutarCon({"--recursos", "no/hay", "a.dat", "--version"}), 0);
    EXPECT_TRUE(std::regex_match(salidaTexto.str(),
                                 std::regex("plataformas-editor [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << salidaTexto.str();
    EXPECT_EQ(erroresTexto.str(), "");
    EXPECT_EQ(contar("InitWindow"), 0);
}

struct LineaMala {
    const char* nombre;
    std::vector<std::string> args;
    const char* motivo;
};

class LineaDelEditor : public Principal, public ::testing::WithParamInterface<LineaMala> {};

TEST_P(LineaDelEditor, EsUnErrorDeUsoConEstadoDos) {
    ponerDibujos("assets");
    EXPECT_EQ(ejecutarCon(GetParam().args), 2);
    EXPECT_EQ(erroresTexto.str(), std::string("plataformas-editor: ") + GetParam().motivo +
                                      "\nuso: plataformas-editor [--recursos CARPETA] [--juego "
                                      "PROGRAMA] ARCHIVO.dat|PAQUETE\n     plataformas-editor "
                                      "--help | --version\n");
    EXPECT_EQ(salidaTexto.str(), "");
    EXPECT_EQ(contar("InitWindow"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineaDelEditor,
    ::testing::Values(
        LineaMala{"Nada", {}, "falta el ARCHIVO.dat o PAQUETE"},
        LineaMala{"RecursosSinCarpeta", {"--recursos"}, "a --recursos le falta su CARPETA"},
        LineaMala{"DosNiveles", {"a.dat", "b.dat"}, "demasiados argumentos"},
        LineaMala{"OpcionDesconocida", {"--otra", "a.dat"}, "opción no reconocida: --otra"},
        LineaMala{"Vacio", {""}, "el argumento está vacío"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Where the pictures are looked for, and the refusal when none of those folders holds them all:
// status 1, one line naming each folder and what it lacks, and --recursos; nothing opened or
// written, not even a new pack's first level.
struct SinDibujos {
    const char* nombre;
    std::vector<std::string> args;
    const char* prepararEn; // a folder given some of the pictures, or nullptr
    std::string donde;      // what the line says of the folders, {} for the scratch folder
};

class DibujosQueFaltan : public Principal, public ::testing::WithParamInterface<SinDibujos> {};

TEST_P(DibujosQueFaltan, TerminaAntesDeAbrirNadaDiciendoDondeBusco) {
    const SinDibujos& c = GetParam();
    // The scenario's own assets/ holds the progress file alone.
    if (c.prepararEn != nullptr) {
        ponerDibujos(c.prepararEn);
        std::filesystem::remove(std::string(c.prepararEn) + "/suelo.png");
    }
    std::filesystem::create_directories("paquete-nuevo");
    EXPECT_EQ(ejecutarCon(c.args), 1);
    std::string donde = c.donde;
    for (std::size_t i; (i = donde.find("{}")) != std::string::npos;)
        donde.replace(i, 2, carpeta.string());
    const std::string propia = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (std::size_t i; (i = donde.find("{exe}")) != std::string::npos;)
        donde.replace(i, 5, propia);
    EXPECT_EQ(erroresTexto.str(),
              "plataformas-editor: no se encuentran los dibujos del juego: se buscaron en " +
                  donde +
                  ". Indica su carpeta con --recursos CARPETA o arranca el editor desde la "
                  "carpeta del juego, la que tiene assets/\n");
    EXPECT_EQ(contar("InitWindow"), 0);
    EXPECT_TRUE(std::filesystem::is_empty("paquete-nuevo"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DibujosQueFaltan,
    ::testing::Values(SinDibujos{"NiAquiNiJuntoAlEditor",
                                 {"paquete-nuevo"},
                                 nullptr,
                                 "{}/assets (falta fondo.png) y en {exe}/assets (no existe)"},
                      SinDibujos{"AquiFaltaUno",
                                 {"paquete-nuevo"},
                                 "assets",
                                 "{}/assets (falta suelo.png) y en {exe}/assets (no existe)"},
                      SinDibujos{"LaCarpetaPedidaNoExiste",
                                 {"--recursos", "otra/carpeta", "paquete-nuevo"},
                                 nullptr,
                                 "{}/otra/carpeta (no existe)"},
                      SinDibujos{"ALaPedidaLeFaltaUno",
                                 {"--recursos", "otra", "paquete-nuevo"},
                                 "otra",
                                 "{}/otra (falta suelo.png)"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Principal, UnNivelDanadoNoAbreLaVentana) {
    ponerDibujos("assets");
    escribir("malo.dat", bytesNivel(5, {{1, 2}}, {3, 4}));
    EXPECT_EQ(ejecutarCon({"malo.dat"}), 1);
    EXPECT_NE(erroresTexto.str().find("plataformas-editor: malo.dat no es un nivel"),
              std::string::npos)
        << erroresTexto.str();
    EXPECT_NE(erroresTexto.str().find("archivo cortado"), std::string::npos);
    EXPECT_EQ(contar("InitWindow"), 0);
    EXPECT_EQ(leer("malo.dat"), bytesNivel(5, {{1, 2}}, {3, 4}));
}

TEST_F(Principal, SinPantallaTerminaConUnError) {
    ponerDibujos("assets");
    estado().ventanaLista = false;
    EXPECT_EQ(ejecutarCon({"nuevo.dat"}), 1);
    EXPECT_EQ(erroresTexto.str(), "plataformas-editor: no se pudo abrir la ventana\n");
    EXPECT_EQ(contar("LoadTexture"), 0);
    EXPECT_EQ(contar("BeginDrawing"), 0);
}

TEST_F(Principal, LosRecursosSeLeenDeLaCarpetaElegida) {
    ponerDibujos("otra/carpeta");
    ponerDibujos("assets"); // the one here is not the one asked for
    guion().tecla(KEY_ESCAPE, 2, 3);
    // A later --recursos wins: the launcher gives its own first.
    EXPECT_EQ(ejecutarCon({"--recursos", "assets", "--recursos", "otra/carpeta", "nuevo.dat"}), 0);
    EXPECT_EQ(contar("LoadTexture"), 10);
    for (const std::string& t : llamadasA("LoadTexture"))
        EXPECT_EQ(t.rfind("LoadTexture(otra/carpeta/", 0), 0u) << t;
    EXPECT_EQ(llamadasA("LoadSound").size(), 5u);
    EXPECT_EQ(contar("UnloadTexture"), 10);
    EXPECT_EQ(contar("CloseWindow"), 1);
    EXPECT_FALSE(existe("nuevo.dat"));
}

} // namespace
} // namespace falso
