// The pause scene: its layout on two screen sizes, the uncleared frames with their translucent
// fills, the labels, the entries' actions and their orders, KEY_ESCAPE and the pause music.
#include <algorithm>
#include <memory>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
constexpr int PAUSA = 3; // ENTER after frame 0, ESC held in frame 2 and released in frame 3
const std::string CAPA = "DrawRectangleRec([200, 200, 1520, 680], {0,0,0,3})";
const std::string OSCURO = "{0,0,0,20}";
const std::string CLARO = "{255,255,255,20}";
const std::string MENU = "assets/sonidoMenu.mp3";
const std::string AMBIENTE = "assets/sonidoAmbiente.mp3";
constexpr Vector2 SOBRE_CONTINUAR = {960, 290};
constexpr Vector2 SOBRE_SALIR = {960, 780};

std::string entrada(const char* y, const std::string& color) {
    return std::string("DrawRectangleRec([503.99997, ") + y + ", 912.00006, 145], " + color + ")";
}

// The menu as drawn on 1920 x 1080 with entry `encima` hovered (-1: none).
std::vector<std::string> menu(int encima) {
    const char* ys[] = {"220", "385", "550", "715"};
    const char* etiquetas[] = {
        "DrawText(\"CONTINUAR [ESC]\", 809, 272, 40, WHITE)",
        "DrawText(\"VOLUMEN\", 889, 437, 40, WHITE)",
        "DrawText(\"TECLAS\", 899, 602, 40, WHITE)",
        "DrawText(\"SALIR\", 909, 767, 40, WHITE)",
    };
    std::vector<std::string> v;
    for (int i = 0; i < 4; ++i) {
        v.push_back(entrada(ys[i], i == encima ? CLARO : OSCURO));
        v.push_back(etiquetas[i]);
    }
    return v;
}

// The calls of frame n from its ShowCursor on.
std::vector<std::string> cuadro(int n) {
    auto v = textos(n);
    auto it = std::find(v.begin(), v.end(), "ShowCursor()");
    return {it, v.end()};
}

std::vector<std::string> concatenar(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What frame n showed: the pause menu, one of the panels, or play.
std::string escena(int n) {
    for (const auto& t : textos(n)) {
        if (t == "DrawRectangleRec([760, 440, 400, 300], DARKGRAY)") return "teclas";
        if (t == "DrawRectangleRec([660, 390, 600, 300], DARKGRAY)") return "volumen";
        if (t.rfind("DrawRectangleRec([503.99997, 220,", 0) == 0) return "menu";
        if (t == "ClearBackground(SKYBLUE)") return "partida";
    }
    return "";
}

std::vector<int> fotogramasDe(const std::string& llamada) {
    std::vector<int> v;
    for (const auto& l : estado().llamadas)
        if (l.texto() == llamada) v.push_back(l.fotograma);
    return v;
}

class Pausa : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        guion().tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 2, 3);
    }
};
} // namespace

TEST_F(Pausa, DisposicionEn1920x1080SinBorrarLaPantalla) {
    // A later change of screen size moves nothing: the layout was fixed at start-up.
    estado().alPresentar = [](int n) {
        if (n == PAUSA + 2) estado().anchoPantalla = 1280, estado().altoPantalla = 720;
    };
    correrHasta(PAUSA + 4);
    const std::vector<std::string> transicion = {"PauseSound(assets/sonidoAmbiente.mp3)",
                                                 "EnableCursor()"};
    const auto f = textos(PAUSA);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 2), transicion);
    // The pause music starts in the frame's update, before its drawing.
    const std::vector<std::string> cabeza = {"ShowCursor()", "BeginDrawing()", CAPA};
    EXPECT_EQ(cuadro(PAUSA), concatenar({"ShowCursor()", "PlaySound(assets/sonidoMenu.mp3)",
                                         "BeginDrawing()", CAPA},
                                        concatenar(menu(-1), {"EndDrawing()"})));
    for (int n = PAUSA + 1; n < PAUSA + 4; ++n)
        EXPECT_EQ(textos(n), concatenar(cabeza, concatenar(menu(-1), {"EndDrawing()"})))
            << "fotograma " << n;
    for (const auto& l : estado().llamadas) {
        if (l.nombre == "ClearBackground") {
            EXPECT_LT(l.fotograma, PAUSA);
        }
    }
}

// On a 1280 x 720 monitor the menu keeps the reference layout; its frames go into the target,
// which is never cleared either, so the layer builds up there as on the screen itself.
TEST_F(Pausa, EnOtraPantallaLaDisposicionDeReferenciaSeAcumulaEnElLienzo) {
    estado().anchoMonitor = 1280;
    estado().altoMonitor = 720;
    correrHasta(PAUSA + 4);
    const std::vector<std::string> presentacion = {
        "EndTextureMode()",
        "BeginDrawing()",
        "ClearBackground(BLACK)",
        "BeginBlendMode(5)",
        "DrawTexturePro(lienzo, [0, 0, 1920, -1080], [0, 0, 1280, 720], (0, 0), 0, WHITE)",
        "EndBlendMode()",
        "EndDrawing()",
    };
    const std::vector<std::string> cabeza = {"ShowCursor()", "BeginTextureMode(lienzo)", CAPA};
    EXPECT_EQ(cuadro(PAUSA), concatenar({"ShowCursor()", "PlaySound(assets/sonidoMenu.mp3)",
                                         "BeginTextureMode(lienzo)", CAPA},
                                        concatenar(menu(-1), presentacion)));
    for (int n = PAUSA + 1; n < PAUSA + 4; ++n)
        EXPECT_EQ(textos(n), concatenar(cabeza, concatenar(menu(-1), presentacion)))
            << "fotograma " << n;
    // Only the window is cleared, to black, once per presented frame; the target never is.
    bool enLienzo = false;
    for (const auto& l : estado().llamadas) {
        enLienzo = l.nombre == "BeginTextureMode" || (enLienzo && l.nombre != "EndTextureMode");
        if (l.nombre == "ClearBackground" && l.fotograma >= PAUSA) {
            EXPECT_FALSE(enLienzo) << l.texto() << " en el fotograma " << l.fotograma;
            EXPECT_EQ(l.texto(), "ClearBackground(BLACK)");
        }
    }
}

TEST_F(Pausa, ElRellenoClaroSigueAlRatonYLasEtiquetasSeCentranTruncando) {
    // Odd widths: the halving of the truncated difference is visible in the label's x.
    estado().medidaTexto["VOLUMEN"] = 141;
    estado().medidaTexto["TECLAS"] = 301;
    guion().raton({960, 450}, PAUSA, PAUSA + 2).raton({1415.9f, 600}, PAUSA + 2, PAUSA + 3);
    correrHasta(PAUSA + 3);
    const auto f = cuadro(PAUSA + 1);
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[3], entrada("220", OSCURO));
    EXPECT_EQ(f[5], entrada("385", CLARO));
    EXPECT_EQ(f[6], "DrawText(\"VOLUMEN\", 888, 437, 40, WHITE)");
    EXPECT_EQ(f[7], entrada("550", OSCURO));
    EXPECT_EQ(f[8], "DrawText(\"TECLAS\", 808, 602, 40, WHITE)");
    // The right edge of TECLAS, just inside it.
    const auto g = cuadro(PAUSA + 2);
    ASSERT_EQ(g.size(), 12u);
    EXPECT_EQ(g[5], entrada("385", OSCURO));
    EXPECT_EQ(g[7], entrada("550", CLARO));
}

struct CasoHueco {
    const char* nombre;
    Vector2 punto;
};
class HuecoPausa : public Pausa, public ::testing::WithParamInterface<CasoHueco> {};

TEST_P(HuecoPausa, UnaPulsacionFueraDeLasOpcionesNoHaceNada) {
    guion().clic(GetParam().punto, PAUSA + 2);
    correrHasta(PAUSA + 5);
    for (int n = PAUSA + 1; n < PAUSA + 5; ++n)
        EXPECT_EQ(cuadro(n), concatenar({"ShowCursor()", "BeginDrawing()", CAPA},
                                        concatenar(menu(-1), {"EndDrawing()"})))
            << "fotograma " << n;
}
INSTANTIATE_TEST_SUITE_P(Pausa, HuecoPausa,
                         ::testing::Values(CasoHueco{"BordeInferiorDeContinuar", {960, 365}},
                                           CasoHueco{"MitadDelHueco", {960, 375}},
                                           CasoHueco{"JustoAntesDeVolumen", {960, 384.9f}},
                                           CasoHueco{"ALaIzquierda", {503.9f, 300}},
                                           CasoHueco{"BajoSalir", {960, 860}}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Pausa, ContinuarParaLaMusicaReanudaYBloqueaElCursor) {
    constexpr int CLIC = PAUSA + 2;
    guion().clic(SOBRE_CONTINUAR, CLIC);
    correrHasta(CLIC + 3);
    // The press acts in the frame's update; its drawing stops at CONTINUAR: neither its label
    // nor the later entries are drawn.
    const std::vector<std::string> esperado = {
        "ShowCursor()",
        "StopSound(assets/sonidoMenu.mp3)",
        "ResumeSound(assets/sonidoAmbiente.mp3)",
        "DisableCursor()",
        "BeginDrawing()",
        CAPA,
        entrada("220", CLARO),
        "EndDrawing()",
    };
    EXPECT_EQ(cuadro(CLIC), esperado);
    EXPECT_EQ(textos(CLIC + 1)[0], "HideCursor()");
    EXPECT_EQ(escena(CLIC + 1), "partida");
    // The background loop goes on from where it was paused.
    EXPECT_EQ(sonido(AMBIENTE).vecesIniciado, 1);
    EXPECT_TRUE(sonido(AMBIENTE).reproduciendo);
    EXPECT_FALSE(sonido(MENU).reproduciendo);
}

TEST_F(Pausa, EscapeReanudaPrimeroYParaLaMusicaDespuesSinTocarElCursor) {
    // The release that paused play is not taken again by the pause frames.
    guion().tecla(KEY_ESCAPE, PAUSA + 2, PAUSA + 3);
    correrHasta(PAUSA + 6);
    EXPECT_EQ(escena(PAUSA + 1), "menu");
    EXPECT_EQ(escena(PAUSA + 2), "menu");
    const std::vector<std::string> esperado = {"ResumeSound(assets/sonidoAmbiente.mp3)",
                                               "StopSound(assets/sonidoMenu.mp3)", "HideCursor()"};
    const auto f = textos(PAUSA + 3);
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 3), esperado);
    EXPECT_EQ(escena(PAUSA + 3), "partida");
    EXPECT_EQ(contar("DisableCursor"), 0);
    EXPECT_EQ(sonido(AMBIENTE).vecesIniciado, 1);
}

TEST_F(Pausa, CadaEscapeCierraUnaSolaCosa) {
    auto juego = std::make_unique<Juego>();
    Juego* j = juego.get();
    // Both panels open at once: the key help goes first, then the volume panel, then the pause.
    estado().alPresentar = [j](int n) {
        if (n == PAUSA + 1) j->menus.panelVolumenAbierto = j->menus.panelTeclasAbierto = true;
    };
    guion().tecla(KEY_ESCAPE, PAUSA + 2, PAUSA + 3);
    guion().tecla(KEY_ESCAPE, PAUSA + 4, PAUSA + 5);
    guion().tecla(KEY_ESCAPE, PAUSA + 6, PAUSA + 7);
    estado().limiteFotogramas = PAUSA + 9;
    EXPECT_THROW(ejecutar(std::move(juego)), FinGuion);
    const std::vector<std::string> escenas = {"menu", "teclas", "teclas",  "volumen", "volumen",
                                              "menu", "menu",   "partida", "partida"};
    for (int i = 0; i < static_cast<int>(escenas.size()); ++i)
        EXPECT_EQ(escena(PAUSA + i), escenas[i]) << "fotograma " << PAUSA + i;
    EXPECT_EQ(fotogramasDe("ResumeSound(assets/sonidoAmbiente.mp3)"),
              (std::vector<int>{PAUSA + 7}));
}

struct CasoPanel {
    const char* nombre;
    Vector2 punto;
    const char* escena;
};
class AbrirPanel : public Pausa, public ::testing::WithParamInterface<CasoPanel> {};

TEST_P(AbrirPanel, ElPanelSeVeDesdeElFotogramaSiguiente) {
    constexpr int CLIC = PAUSA + 1;
    guion().clic(GetParam().punto, CLIC).raton({100, 100}, CLIC + 1, CLIC + 3);
    correrHasta(CLIC + 3);
    // The press only sets a flag: the whole menu is still drawn in its frame.
    const auto f = cuadro(CLIC);
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[10], "DrawText(\"SALIR\", 909, 767, 40, WHITE)");
    EXPECT_EQ(escena(CLIC), "menu");
    EXPECT_EQ(escena(CLIC + 1), GetParam().escena);
    EXPECT_EQ(escena(CLIC + 2), GetParam().escena);
}
INSTANTIATE_TEST_SUITE_P(Pausa, AbrirPanel,
                         ::testing::Values(CasoPanel{"Volumen", SOBRE_VOLUMEN, "volumen"},
                                           CasoPanel{"Teclas", SOBRE_TECLAS, "teclas"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Pausa, SilenciadoLaMusicaDePausaNoEmpiezaHastaQueSeQuiteElSilencio) {
    guion().clic(SOBRE_VOLUMEN, 4).clic(SOBRE_MUTE, 7).raton({100, 100}, 8, 9);
    guion().tecla(KEY_ESCAPE, 9, 10).tecla(KEY_ESCAPE, 11, 12); // close the panel, resume
    guion().tecla(KEY_ESCAPE, 13, 14);                          // pause again in frame 14
    guion().clic(SOBRE_VOLUMEN, 16).raton({100, 100}, 17, 18).clic(SOBRE_MUTE, 19);
    bool sonabaMuda = false;
    estado().alPresentar = [&sonabaMuda](int n) {
        if (n == 9) sonabaMuda = sonido(MENU).reproduciendo && sonido(MENU).volumen == 0.0f;
    };
    correrHasta(22);
    // MUTE leaves the pause music playing at volume 0.
    EXPECT_TRUE(sonabaMuda);
    EXPECT_EQ(escena(12), "partida");
    EXPECT_EQ(escena(14), "menu");
    EXPECT_EQ(fotogramasDe("PlaySound(assets/sonidoMenu.mp3)"), (std::vector<int>{PAUSA, 20}));
    const auto f = cuadro(20);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[1], "PlaySound(assets/sonidoMenu.mp3)"); // in the update, before the drawing
}

TEST_F(Pausa, SalirParaLaMusicaAntesDeGuardarYTermina) {
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 5, -1, -1)); // 5 is written back as -1
    constexpr int CLIC = PAUSA + 2;
    guion().clic(SOBRE_SALIR, CLIC);
    std::vector<std::uint8_t> alParar;
    estado().alAnotar = [this, &alParar](const Llamada& l) {
        if (l.texto() == "StopSound(assets/sonidoMenu.mp3)")
            alParar = leer("assets/infoNiveles.dat");
    };
    EXPECT_EQ(ejecutar(), 0);
    // The press acts in the update and the frame is never drawn: the shutdown follows.
    const std::vector<std::string> esperado = {"ShowCursor()", "StopSound(assets/sonidoMenu.mp3)",
                                               "UnloadTexture(assets/fondo.png)"};
    const auto f = cuadro(CLIC);
    ASSERT_GE(f.size(), esperado.size());
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + esperado.size()), esperado);
    EXPECT_EQ(contar("EndDrawing"), CLIC);
    EXPECT_EQ(alParar, bytesProgreso(1, 5, -1, -1));
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
}
