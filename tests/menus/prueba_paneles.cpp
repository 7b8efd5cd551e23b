// The volume and key-help panels: their layout, the sliders on the held button and their two
// sound groups, MUTE/UNMUTE with its label, and VOLVER against presses elsewhere on a panel.
#include <algorithm>
#include <cmath>

#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
constexpr int PANEL = 5; // pause from frame 3, VOLUMEN or TECLAS clicked in frame 4
// The centre of VOLVER at [900, 640, 120, 40] on the key-help panel. The volume panel's VOLVER
// spans y 610 to 650, so this point misses it and each panel needs its own.
constexpr Vector2 SOBRE_VOLVER_TECLAS = {960, 660};
// Inside the volume panel [660, 390, 600, 300] but off both tracks, MUTE and VOLVER. It lies left
// of the key-help panel, which starts at x 760, so it suits the volume panel alone.
constexpr Vector2 EN_EL_PANEL = {700, 650};
// Must stay above PANEL_TECLAS, which concatenates it while the globals are initialised in the
// order they are written.
const std::string TEXTO_TECLAS =
    "SALTAR [ESPACIO]\n\nMOVER IZQUIERDA [<-] [A]\n\nMOVER DERECHA [->] [D]\n\nDISPARAR [E]";

// The volume panel on 1920 x 1080 with both volumes at 1 and nothing hovered.
const std::vector<std::string> PANEL_VOLUMEN = {
    "DrawRectangleRec([660, 390, 600, 300], DARKGRAY)",
    "DrawRectangleRec([760, 470, 400, 20], GRAY)",
    "DrawRectangle(760, 470, 400, 20, GREEN)",
    "DrawRectangleRec([1150, 465, 20, 30], BLACK)",
    "DrawText(\"Ambiente\", 760, 445, 20, WHITE)",
    "DrawRectangleRec([760, 540, 400, 20], GRAY)",
    "DrawRectangle(760, 540, 400, 20, ORANGE)",
    "DrawRectangleRec([1150, 535, 20, 30], BLACK)",
    "DrawText(\"Efectos\", 760, 515, 20, WHITE)",
    "DrawRectangleRec([1120, 410, 100, 40], LIGHTGRAY)",
    "DrawTextEx(assets/emojis.ttf, \"MUTE\", (1130, 420), 20, 2, BLACK)",
    "DrawRectangleRec([900, 610, 120, 40], LIGHTGRAY)",
    "DrawText(\"VOLVER\", 920, 620, 20, BLACK)",
};
const std::vector<std::string> PANEL_TECLAS = {
    "DrawRectangleRec([760, 440, 400, 300], DARKGRAY)",
    "DrawText(\"" + TEXTO_TECLAS + "\", 780, 460, 20, GREEN)",
    "DrawRectangleRec([900, 640, 120, 40], LIGHTGRAY)",
    "DrawText(\"VOLVER\", 920, 650, 20, BLACK)",
};
// The calls that open a settled pause frame. contenido looks up the overlay by its index, 2, so a
// call added here must not shift it.
const std::string CABEZA[] = {"ShowCursor()", "BeginDrawing()",
                              "DrawRectangleRec([200, 200, 1520, 680], {0,0,0,3})"};

// What a pause frame drew between its overlay and its EndDrawing.
std::vector<std::string> contenido(int n) {
    auto v = textos(n);
    auto it = std::find(v.begin(), v.end(), CABEZA[2]);
    // A frame without the overlay, such as one of play, gives an empty list, so check the size
    // before indexing the result.
    if (it == v.end()) return {};
    ++it;
    if (it != v.end() && *it == "PlaySound(assets/sonidoMenu.mp3)") ++it;
    auto fin = std::find(it, v.end(), "EndDrawing()");
    return {it, fin};
}

// Builds the expected log lines for setting a whole group to v, in the group's own order. v is
// compared as text, so it must be spelt as the log prints the number: "0.5", not "0.50".
std::vector<std::string> volumenes(const std::vector<std::string>& grupo, const std::string& v) {
    std::vector<std::string> r;
    for (const auto& s : grupo)
        r.push_back("SetSoundVolume(" + s + ", " + v + ")");
    return r;
}

// Keeps log order and repeats, so comparing with volumenes() also catches a sound set twice, out
// of order or from the wrong group.
std::vector<std::string> sonidosEn(int n) {
    std::vector<std::string> v;
    for (const auto& l : estado().llamadas)
        if (l.fotograma == n && l.nombre == "SetSoundVolume") v.push_back(l.texto());
    return v;
}

// a is taken by value, so the shared PANEL_ and GRUPO_ lists passed in stay intact.
std::vector<std::string> mas(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Paneles : public Escenario {
  protected:
    void SetUp() override {
        // The base set-up goes first, then the script. Key ranges are half-open: ENTER is down in
        // frame 1 and ESC in frame 2, so the release that pauses falls in frame 3.
        Escenario::SetUp();
        guion().tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 2, 3);
    }
    // The volume panel is shown from frame PANEL, the pointer resting off every control.
    void abrirVolumen() { guion().clic(SOBRE_VOLUMEN, PANEL - 1).raton(NEUTRO, PANEL, PANEL + 1); }
    void abrirTeclas() { guion().clic(SOBRE_TECLAS, PANEL - 1).raton(NEUTRO, PANEL, PANEL + 1); }
    // Holds the button with the pointer at p in frames [desde, hasta).
    void sostener(Vector2 p, int desde, int hasta) {
        // Pointer and button share the range, so the button is down in each frame the pointer
        // spends at p. In frame hasta the button is up and the pointer is back at NEUTRO, so that
        // frame is drawn with nothing hovered.
        guion().raton(p, desde, hasta).boton(MOUSE_BUTTON_LEFT, desde, hasta);
        guion().raton(NEUTRO, hasta, hasta + 1);
    }
};
} // namespace

TEST_F(Paneles, DisposicionDelPanelDeVolumen) {
    abrirVolumen();
    correrHasta(PANEL + 2);
    // The whole frame is compared, not just the panel, so a stray sound or cursor call would fail
    // too.
    auto esperado = mas({CABEZA[0], CABEZA[1], CABEZA[2]}, PANEL_VOLUMEN);
    esperado.push_back("EndDrawing()");
    EXPECT_EQ(textos(PANEL), esperado);
    EXPECT_EQ(textos(PANEL + 1), esperado);
}

TEST_F(Paneles, DisposicionDelPanelDeTeclas) {
    abrirTeclas();
    correrHasta(PANEL + 2);
    auto esperado = mas({CABEZA[0], CABEZA[1], CABEZA[2]}, PANEL_TECLAS);
    esperado.push_back("EndDrawing()");
    EXPECT_EQ(textos(PANEL), esperado);
}

TEST_F(Paneles, LosBotonesSeVenGrisesConElRatonEncimaEnElMismoFotograma) {
    abrirVolumen();
    guion().raton(SOBRE_MUTE, PANEL + 1, PANEL + 2).raton(SOBRE_VOLVER, PANEL + 2, PANEL + 3);
    correrHasta(PANEL + 3);
    auto mute = contenido(PANEL + 1);
    // Stops the test here if the frame drew something else, since the fixed indices below would
    // then be out of range or mean another call. Index 9 is the fill of MUTE and 11 that of
    // VOLVER.
    ASSERT_EQ(mute.size(), PANEL_VOLUMEN.size());
    EXPECT_EQ(mute[9], "DrawRectangleRec([1120, 410, 100, 40], GRAY)");
    EXPECT_EQ(mute[11], "DrawRectangleRec([900, 610, 120, 40], LIGHTGRAY)");
    auto volver = contenido(PANEL + 2);
    ASSERT_EQ(volver.size(), PANEL_VOLUMEN.size());
    EXPECT_EQ(volver[9], "DrawRectangleRec([1120, 410, 100, 40], LIGHTGRAY)");
    EXPECT_EQ(volver[11], "DrawRectangleRec([900, 610, 120, 40], GRAY)");
    EXPECT_EQ(contar("SetSoundVolume"), 1); // only the title's 0.2
}

struct CasoDeslizador {
    const char* nombre;
    Vector2 punto;
    const char* grupo; // "ambiente", "efectos" or nullptr when nothing changes
    // The volume as the log prints it; read only when grupo is set.
    const char* valor;
};
class Deslizador : public Paneles, public ::testing::WithParamInterface<CasoDeslizador> {};

TEST_P(Deslizador, SoloLaPistaResponde) {
    const CasoDeslizador& c = GetParam();
    abrirVolumen();
    sostener(c.punto, PANEL + 1, PANEL + 2);
    correrHasta(PANEL + 3);
    // Stays empty for the cases without a group, which then demand that the held button sets no
    // volume at all.
    std::vector<std::string> esperado;
    if (c.grupo)
        esperado =
            volumenes(std::string(c.grupo) == "ambiente" ? GRUPO_AMBIENTE : GRUPO_EFECTOS, c.valor);
    EXPECT_EQ(sonidosEn(PANEL + 1), esperado);
    // The button is up in this frame, so the volume is set while it is held and not again on
    // release.
    EXPECT_TRUE(sonidosEn(PANEL + 2).empty());
}
// The volume is (x - 760) / 400: x 860 gives 0.25 and 1060 gives 0.75. Left and top edges count as
// inside, right and bottom ones do not, so 760 gives 0 while 1160 and y 490 do nothing. With the
// volume at 1 the knob covers x 1150 to 1170 and y 465 to 495; its parts outside the track do not
// respond.
INSTANTIATE_TEST_SUITE_P(
    Paneles, Deslizador,
    ::testing::Values(CasoDeslizador{"BordeIzquierdoDaCero", {760, 480}, "ambiente", "0"},
                      CasoDeslizador{"BordeSuperiorDeLaPista", {960, 470}, "ambiente", "0.5"},
                      CasoDeslizador{"CercaDelBordeInferior", {860, 489.5f}, "ambiente", "0.25"},
                      CasoDeslizador{"Efectos", {1060, 550}, "efectos", "0.75"},
                      CasoDeslizador{"EfectosBordeIzquierdo", {760, 559}, "efectos", "0"},
                      CasoDeslizador{"AntesDeLaPista", {759.9f, 480}, nullptr, nullptr},
                      CasoDeslizador{"BordeDerechoFuera", {1160, 480}, nullptr, nullptr},
                      CasoDeslizador{"PerillaSobreLaPista", {1155, 467}, nullptr, nullptr},
                      CasoDeslizador{"PerillaJuntoALaPista", {1165, 480}, nullptr, nullptr},
                      CasoDeslizador{"BajoLaPista", {960, 490}, nullptr, nullptr},
                      CasoDeslizador{"EntreLasPistas", {960, 515}, nullptr, nullptr}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Paneles, ElMayorValorAlcanzableQuedaJustoBajoUno) {
    abrirVolumen();
    // The largest float below the excluded right edge, about 0.0001 short of 1160, which gives
    // roughly 0.9999997. The starting volume of 1 therefore cannot be reached again by dragging.
    sostener({std::nextafter(1160.0f, 0.0f), 480}, PANEL + 1, PANEL + 2);
    correrHasta(PANEL + 3);
    // One call for each of the three sounds in the ambience group.
    ASSERT_EQ(sonidosEn(PANEL + 1).size(), 3u);
    for (const auto& s : GRUPO_AMBIENTE) {
        EXPECT_LT(sonido(s).volumen, 1.0f) << s;
        EXPECT_GT(sonido(s).volumen, 0.9999f) << s;
    }
}

TEST_F(Paneles, ArrastrarDesdeFueraDeLaPistaCambiaElVolumenYSeVeAlSiguienteFotograma) {
    abrirVolumen();
    // Pressed on the panel off the track, then dragged onto it and along it.
    guion().raton(EN_EL_PANEL, PANEL + 1, PANEL + 2).boton(MOUSE_BUTTON_LEFT, PANEL + 1, PANEL + 4);
    // The button stays down from the press off the track, so what counts is where the pointer is
    // in each frame, not where the press began: 100 / 400 = 0.25, then 300 / 400 = 0.75.
    guion().raton({860, 480}, PANEL + 2, PANEL + 3).raton({1060, 480}, PANEL + 3, PANEL + 4);
    guion().raton(NEUTRO, PANEL + 4, PANEL + 5);
    correrHasta(PANEL + 5);
    EXPECT_TRUE(sonidosEn(PANEL + 1).empty());
    EXPECT_EQ(sonidosEn(PANEL + 2), volumenes(GRUPO_AMBIENTE, "0.25"));
    EXPECT_EQ(sonidosEn(PANEL + 3), volumenes(GRUPO_AMBIENTE, "0.75"));
    // Each frame draws the volume it started with.
    const std::vector<std::pair<int, std::vector<std::string>>> dibujos = {
        {PANEL + 2,
         {"DrawRectangle(760, 470, 400, 20, GREEN)",
          "DrawRectangleRec([1150, 465, 20, 30], BLACK)"}},
        {PANEL + 3,
         {"DrawRectangle(760, 470, 100, 20, GREEN)",
          "DrawRectangleRec([850, 465, 20, 30], BLACK)"}},
        {PANEL + 4,
         {"DrawRectangle(760, 470, 300, 20, GREEN)",
          "DrawRectangleRec([1050, 465, 20, 30], BLACK)"}},
    };
    // Entries 2 and 3 of the panel are the ambience fill and its knob. At 0.25 the fill is 100
    // wide and the knob, 20 wide and centred on its end, starts at 760 + 100 - 10 = 850.
    for (const auto& [n, esperado] : dibujos) {
        const auto c = contenido(n);
        ASSERT_GE(c.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(c.begin() + 2, c.begin() + 4), esperado)
            << "fotograma " << n;
    }
    EXPECT_FLOAT_EQ(sonido("assets/sonidoAmbiente.mp3").volumen, 0.75f);
    EXPECT_FLOAT_EQ(sonido("assets/jump3.wav").volumen, 1.0f);
}

TEST_F(Paneles, ElBotonSostenidoDesdeVolumenFijaElAmbienteEnElPrimerFotograma) {
    // The track (760, 470, 400, 20) lies inside the VOLUMEN entry.
    sostener({960, 480}, PANEL - 1, PANEL + 1);
    correrHasta(PANEL + 2);
    EXPECT_EQ(contenido(PANEL).front(), PANEL_VOLUMEN.front());
    EXPECT_EQ(sonidosEn(PANEL), volumenes(GRUPO_AMBIENTE, "0.5"));
}

TEST_F(Paneles, SilencioYRestauracionPorGrupos) {
    abrirVolumen();
    // Makes the two groups differ, so that a restore which gave both the same volume, or reset
    // them to 1, would show.
    sostener({960, 480}, PANEL + 1, PANEL + 2); // Ambiente at 0.5 first
    guion().clic(SOBRE_MUTE, PANEL + 3).raton(NEUTRO, PANEL + 4, PANEL + 5);
    guion().clic(SOBRE_MUTE, PANEL + 6).raton(NEUTRO, PANEL + 7, PANEL + 8);
    correrHasta(PANEL + 8);
    // Muting sets both groups to 0, ambience first; unmuting writes the stored volumes back in the
    // same order.
    EXPECT_EQ(sonidosEn(PANEL + 3),
              mas(volumenes(GRUPO_AMBIENTE, "0"), volumenes(GRUPO_EFECTOS, "0")));
    EXPECT_EQ(sonidosEn(PANEL + 6),
              mas(volumenes(GRUPO_AMBIENTE, "0.5"), volumenes(GRUPO_EFECTOS, "1")));
    // The label follows the flag as it stood when it was drawn: it changes the frame after.
    const std::string mute = "DrawTextEx(assets/emojis.ttf, \"MUTE\", (1130, 420), 20, 2, BLACK)";
    const std::string unmute =
        "DrawTextEx(assets/emojis.ttf, \"UNMUTE\", (1130, 420), 20, 2, BLACK)";
    // One entry per frame from PANEL on. The presses come at indices 3 and 6, so the word changes
    // at 4 and 7.
    const std::vector<std::string> etiquetas = {mute,   mute,   mute,   mute,
                                                unmute, unmute, unmute, mute};
    for (int i = 0; i < static_cast<int>(etiquetas.size()); ++i) {
        const auto c = contenido(PANEL + i);
        // Matches on the start of the call, which MUTE and UNMUTE share, so either word is found
        // and the comparison below tells them apart.
        const auto palabra = std::find_if(c.begin(), c.end(), [](const std::string& t) {
            return t.rfind("DrawTextEx(assets/emojis.ttf", 0) == 0;
        });
        ASSERT_NE(palabra, c.end()) << "fotograma " << PANEL + i;
        EXPECT_EQ(*palabra, etiquetas[i]) << "fotograma " << PANEL + i;
    }
    // The press acts in its frame's update, before the drawing, which still shows the word as
    // the frame found it.
    const auto c = textos(PANEL + 3);
    const auto palabra = std::find(c.begin(), c.end(), mute);
    const auto primero =
        std::find(c.begin(), c.end(), "SetSoundVolume(assets/sonidoAmbiente.mp3, 0)");
    ASSERT_NE(palabra, c.end());
    ASSERT_NE(primero, c.end());
    // Both positions index the same frame's log, so the smaller one is the earlier call.
    EXPECT_LT(primero - c.begin(), palabra - c.begin());
}

TEST_F(Paneles, SilenciadoLosDeslizadoresNoSeMuevenYMuestranLoGuardado) {
    abrirVolumen();
    guion().clic(SOBRE_MUTE, PANEL + 1).raton(NEUTRO, PANEL + 2, PANEL + 3);
    // The left edge of the track, which would set 0 if the slider responded; a fill still 400 wide
    // shows that the stored 1 was kept.
    sostener({760, 480}, PANEL + 3, PANEL + 5);
    sostener({760, 550}, PANEL + 5, PANEL + 6);
    guion().clic(SOBRE_MUTE, PANEL + 8).raton(NEUTRO, PANEL + 9, PANEL + 10);
    correrHasta(PANEL + 10);
    // Starts after the frame of MUTE, which itself sets volumes to 0, and stops before the frame
    // of UNMUTE, which sets them again.
    for (int n = PANEL + 2; n < PANEL + 8; ++n) {
        EXPECT_TRUE(sonidosEn(n).empty()) << "fotograma " << n;
        const auto c = contenido(n);
        ASSERT_EQ(c.size(), PANEL_VOLUMEN.size());
        EXPECT_EQ(c[2], "DrawRectangle(760, 470, 400, 20, GREEN)");
        EXPECT_EQ(c[6], "DrawRectangle(760, 540, 400, 20, ORANGE)");
    }
    // UNMUTE gives back exactly the stored volumes.
    EXPECT_EQ(sonidosEn(PANEL + 8),
              mas(volumenes(GRUPO_AMBIENTE, "1"), volumenes(GRUPO_EFECTOS, "1")));
}

struct CasoVolver {
    const char* nombre;
    bool teclas; // which panel
    Vector2 punto;
    bool cierra;
};
class Volver : public Paneles, public ::testing::WithParamInterface<CasoVolver> {};

TEST_P(Volver, SoloVolverCierraElPanel) {
    const CasoVolver& c = GetParam();
    if (c.teclas)
        abrirTeclas();
    else
        abrirVolumen();
    guion().clic(c.punto, PANEL + 2).raton(NEUTRO, PANEL + 3, PANEL + 4);
    correrHasta(PANEL + 5);
    const auto& panel = c.teclas ? PANEL_TECLAS : PANEL_VOLUMEN;
    // The frame of the press still shows the panel, with VOLVER hovered when pressed there.
    EXPECT_EQ(contenido(PANEL + 2).front(), panel.front());
    // Closing shows one frame after the press. Both VOLVER buttons lie over the menu's TECLAS
    // entry, so a press that also reached the menu would show the key help here instead of the
    // menu.
    const auto siguiente = contenido(PANEL + 3);
    ASSERT_FALSE(siguiente.empty());
    if (c.cierra)
        EXPECT_EQ(siguiente.front().rfind("DrawRectangleRec([503.99997, 220", 0), 0u);
    else
        EXPECT_EQ(siguiente, panel);
    // The one call comes from the title, so no press here moved a slider or muted; with no
    // ResumeSound either, the game is still paused.
    EXPECT_EQ(contar("SetSoundVolume"), 1);
    EXPECT_EQ(contar("ResumeSound"), 0);
}
// The knob case (1165, 492) is inside the knob but right of and below the track. In the last case
// x 1020 is the right edge of VOLVER, 900 + 120, which counts as outside.
INSTANTIATE_TEST_SUITE_P(
    Paneles, Volver,
    ::testing::Values(CasoVolver{"VolumenVolver", false, SOBRE_VOLVER, true},
                      CasoVolver{"VolumenEnElPanel", false, EN_EL_PANEL, false},
                      CasoVolver{"VolumenSobreLaPerilla", false, {1165, 492}, false},
                      CasoVolver{"TeclasVolver", true, SOBRE_VOLVER_TECLAS, true},
                      CasoVolver{"TeclasEnElTexto", true, {800, 500}, false},
                      CasoVolver{"TeclasBordeDeVolver", true, {1020, 660}, false}),
    [](const auto& i) { return std::string(i.param.nombre); });
