// The editor's command line: usage, a damaged level refused before any window opens.
#include <algorithm>
#include <sstream>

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
    std::ostringstream salidaTexto, erroresTexto;
};

TEST_F(Principal, UsoYAyuda) {
    EXPECT_EQ(ejecutarCon({"--help"}), 0);
    EXPECT_NE(
        salidaTexto.str().find(
            "uso: plataformas-editor [--recursos CARPETA] [--juego PROGRAMA] ARCHIVO.dat|PAQUETE"),
        std::string::npos);
    EXPECT_EQ(ejecutarCon({"--version"}), 0);
    const std::string version = salidaTexto.str();
    EXPECT_EQ(version.rfind("plataformas-editor ", 0), 0u) << version;
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1) << version;
    for (const auto& mal : std::vector<std::vector<std::string>>{
             {}, {"--recursos"}, {"a.dat", "b.dat"}, {"--otra", "a.dat"}}) {
        EXPECT_EQ(ejecutarCon(mal), 2) << mal.size();
        EXPECT_NE(erroresTexto.str().find("uso:"), std::string::npos);
    }
    EXPECT_EQ(contar("InitWindow"), 0);
}

TEST_F(Principal, UnNivelDanadoNoAbreLaVentana) {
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
    estado().ventanaLista = false;
    EXPECT_EQ(ejecutarCon({"nuevo.dat"}), 1);
    EXPECT_EQ(erroresTexto.str(), "plataformas-editor: no se pudo abrir la ventana\n");
    EXPECT_EQ(contar("LoadTexture"), 0);
    EXPECT_EQ(contar("BeginDrawing"), 0);
}

TEST_F(Principal, LosRecursosSeLeenDeLaCarpetaElegida) {
    guion().tecla(KEY_ESCAPE, 2, 3);
    EXPECT_EQ(ejecutarCon({"--recursos", "otra/carpeta", "nuevo.dat"}), 0);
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
