// The level select: its frame on gold, the buttons coloured by the locks, the log lines in
// Latin-1, presses on open and locked levels and between buttons, KEY_P and its music.
#include <algorithm>

#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
constexpr int PRIMERO = 2; // the first level-select frame, after JUGAR is clicked in frame 1
const std::string MUSICA = "assets/inicio.mp3";
const std::vector<std::string> BOTONES = casillasNivel(true, false, true, false);

std::vector<std::string> inicioDe(const std::vector<std::string>& v, std::size_t n) {
    return {v.begin(), v.begin() + static_cast<long>(std::min(n, v.size()))};
}

class SeleccionNivel : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        // Levels 1 and 3 open; each level's flag far away at its own x, to tell them apart.
        escribir("assets/infoNiveles.dat", bytesProgreso(1, -1, 1, -1));
        for (int k = 0; k < 4; ++k)
            escribir("assets/archivonivel" + std::to_string(k) + ".dat",
                     bytesNivel({}, {5000.0f + 1000.0f * static_cast<float>(k), 0}));
        guion().clic(SOBRE_JUGAR, 1);
    }
};
} // namespace

TEST_F(SeleccionNivel, DibujaElFondoOroYLosCincoBotonesConSusCandados) {
    guion().tecla(KEY_P, 4, 5);
    EXPECT_EQ(ejecutar(), 0);
    // Each square tells itself without its colour: level 1 its number, level 2 a padlock with
    // its keyhole in the square's red, the fifth an arrow; none reaches the square's middle.
    const std::vector<std::string> esperado = {
        "BeginDrawing()",
        "ClearBackground(GOLD)",
        "DrawRectangleRec([400, 480, 150, 150], GREEN)",
        "DrawText(\"1\", 463, 492, 50, BLACK)",
        "DrawRectangleRec([640, 480, 150, 150], RED)",
        "DrawRectangle(701, 492, 28, 6, BLACK)",
        "DrawRectangle(701, 492, 6, 24, BLACK)",
        "DrawRectangle(723, 492, 6, 24, BLACK)",
        "DrawRectangle(695, 514, 40, 30, BLACK)",
        "DrawRectangle(712, 522, 6, 14, RED)",
        "DrawRectangleRec([880, 480, 150, 150], GREEN)",
        "DrawText(\"3\", 943, 492, 50, BLACK)",
        "DrawRectangleRec([1120, 480, 150, 150], RED)",
        "DrawRectangle(1181, 492, 28, 6, BLACK)",
        "DrawRectangle(1181, 492, 6, 24, BLACK)",
        "DrawRectangle(1203, 492, 6, 24, BLACK)",
        "DrawRectangle(1175, 514, 40, 30, BLACK)",
        "DrawRectangle(1192, 522, 6, 14, RED)",
        "DrawRectangleRec([1360, 480, 150, 150], GRAY)",
        "DrawRectangle(1407, 513, 6, 8, BLACK)",
        "DrawRectangle(1413, 507, 6, 20, BLACK)",
        "DrawRectangle(1419, 501, 6, 32, BLACK)",
        "DrawRectangle(1425, 495, 6, 44, BLACK)",
        "DrawRectangle(1431, 509, 32, 16, BLACK)",
        "EndDrawing()",
    };
    // The title music started by the title goes on: no sound call in these frames.
    EXPECT_EQ(textos(PRIMERO), esperado);
    EXPECT_EQ(textos(PRIMERO + 1), esperado);
}

struct CasoPulsacion {
    const char* nombre;
    Vector2 punto;
    const char* registro; // nullptr: no line
    int nivelCargado;     // 0: none
};
class PulsacionSeleccion : public SeleccionNivel,
                           public ::testing::WithParamInterface<CasoPulsacion> {};

TEST_P(PulsacionSeleccion, SoloLosNivelesAbiertosSeCargan) {
    const CasoPulsacion& c = GetParam();
    constexpr int CLIC = 3;
    guion().clic(c.punto, CLIC);
    correrHasta(6);

    if (c.registro) {
        ASSERT_EQ(estado().registro.size(), 1u);
        EXPECT_EQ(estado().registro[0].first, LOG_INFO);
        EXPECT_EQ(estado().registro[0].second, c.registro);
    } else {
        EXPECT_TRUE(estado().registro.empty());
    }
    // The press is logged by the frame's update, before anything is drawn.
    std::vector<std::string> clic;
    if (c.registro) clic.push_back(std::string("TraceLog(3, ") + c.registro + ")");
    if (c.nivelCargado) {
        // The click frame is never drawn: play starts in it.
        clic.push_back("StopSound(assets/inicio.mp3)");
        clic.push_back("HideCursor()");
        const auto f = textos(CLIC);
        EXPECT_EQ(inicioDe(f, clic.size()), clic);
        EXPECT_EQ(std::find(f.begin(), f.end(), "ClearBackground(GOLD)"), f.end());
        const std::string bandera = "DrawTextureEx(assets/texturaBandera.png, (" +
                                    std::to_string(4000 + 1000 * c.nivelCargado) +
                                    ", 0), 0, 1, WHITE)";
        EXPECT_NE(std::find(f.begin(), f.end(), bandera), f.end()) << bandera;
    } else {
        clic.push_back("BeginDrawing()");
        clic.push_back("ClearBackground(GOLD)");
        clic.insert(clic.end(), BOTONES.begin(), BOTONES.end());
        clic.push_back("EndDrawing()");
        EXPECT_EQ(textos(CLIC), clic);
        EXPECT_EQ(textos(CLIC + 1)[1], "ClearBackground(GOLD)");
        EXPECT_EQ(contar("HideCursor"), 0);
    }
}
INSTANTIATE_TEST_SUITE_P(
    SeleccionNivel, PulsacionSeleccion,
    ::testing::Values(CasoPulsacion{"Nivel1Abierto", {475, 555}, "Bot\xF3n 1 presionado", 1},
                      CasoPulsacion{"EsquinaDelNivel1", {400, 480}, "Bot\xF3n 1 presionado", 1},
                      CasoPulsacion{"Nivel2Cerrado", {715, 555}, "Bot\xF3n 2 presionado", 0},
                      CasoPulsacion{"Nivel3Abierto", {955, 555}, "Bot\xF3n 3 presionado", 3},
                      CasoPulsacion{"Nivel4Cerrado", {1269, 629}, "Bot\xF3n 4 presionado", 0},
                      CasoPulsacion{"HuecoTrasElNivel1", {550, 555}, nullptr, 0},
                      CasoPulsacion{"HuecoAntesDelQuinto", {1359.5f, 555}, nullptr, 0},
                      CasoPulsacion{"EncimaDeLosBotones", {475, 479.5f}, nullptr, 0},
                      CasoPulsacion{"DebajoDeLosBotones", {475, 630}, nullptr, 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(SeleccionNivel, ElRegistroGuardaLaOEnLatin1) {
    guion().clic({715, 555}, 3);
    correrHasta(5);
    ASSERT_EQ(estado().registro.size(), 1u);
    const std::string& linea = estado().registro[0].second;
    EXPECT_EQ(linea.size(), 18u);
    ASSERT_GT(linea.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(linea[3]), 0xF3);
}

TEST_F(SeleccionNivel, SostenerElBotonYLlegarAUnNivelNoHaceNada) {
    guion().raton({300, 300}, 2, 4).boton(MOUSE_BUTTON_LEFT, 3, 8).raton({475, 555}, 4, 8);
    correrHasta(8);
    EXPECT_TRUE(estado().registro.empty());
    EXPECT_EQ(contar("HideCursor"), 0);
}

TEST_F(SeleccionNivel, ElQuintoBotonVuelveAlTitulo) {
    guion().clic({1435, 555}, 3);
    correrHasta(6);
    ASSERT_EQ(estado().registro.size(), 1u);
    EXPECT_EQ(estado().registro[0].second, "Bot\xF3n 5 presionado");
    EXPECT_EQ(textos(3).back(), "EndDrawing()");
    EXPECT_EQ(textos(4)[1], "ClearBackground(WHITE)");
    EXPECT_EQ(contar("StopSound"), 0);
}

TEST_F(SeleccionNivel, LaTeclaPTerminaSinPresentarElFotogramaYGuarda) {
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 5, 1, -1)); // 5 is written back as -1
    guion().tecla(KEY_P, 4, 5).clic({475, 555}, 4); // P is tested before the buttons
    EXPECT_EQ(ejecutar(), 0);
    // The frame is never drawn: the shutdown follows its update.
    const std::vector<std::string> esperado = {"UnloadTexture(assets/fondo.png)"};
    EXPECT_EQ(inicioDe(textos(4), 1), esperado);
    EXPECT_EQ(contar("EndDrawing"), 4);
    EXPECT_TRUE(estado().registro.empty());
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, 1, -1));
}

TEST_F(SeleccionNivel, LaMusicaTerminadaVuelveA03YElTituloNoLaToca) {
    estado().alPresentar = [](int n) {
        if (n == 3 || n == 8) terminarSonido(MUSICA);
    };
    guion().clic({1435, 555}, 5); // back to the title in frame 6
    correrHasta(10);
    const std::vector<std::string> reinicio = {"PlaySound(assets/inicio.mp3)",
                                               "SetSoundVolume(assets/inicio.mp3, 0.3)",
                                               "BeginDrawing()", "ClearBackground(GOLD)"};
    EXPECT_EQ(inicioDe(textos(3), 4), reinicio);
    EXPECT_FLOAT_EQ(sonido(MUSICA).volumen, 0.2f);
    // Back on the title the 0.3 stays until the track starts again there, at 0.2.
    EXPECT_EQ(llamadasA("SetSoundVolume"),
              (std::vector<std::string>{"SetSoundVolume(assets/inicio.mp3, 0.2)",
                                        "SetSoundVolume(assets/inicio.mp3, 0.3)",
                                        "SetSoundVolume(assets/inicio.mp3, 0.2)"}));
    EXPECT_EQ(textos(8)[0], "PlaySound(assets/inicio.mp3)");
    EXPECT_EQ(textos(8)[3], "ClearBackground(WHITE)");
}
