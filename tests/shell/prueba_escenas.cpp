// The scene table: every transition between title, level select, play and pause, with its
// trigger timed against EndDrawing and its effects (music and cursor calls) in order.
#include <algorithm>

#include "base/juego.h"
#include "escenario.h"

using namespace falso;

namespace {
class Escenas : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        // Level 1: one platform and a flag far to the right, out of reach.
        escribir("assets/archivonivel0.dat", bytesNivel({{300, 700}}, {5000, 900}));
    }
};

constexpr Vector2 JUGAR = {960, 540};
constexpr Vector2 SALIR_TITULO = {960, 880};
constexpr Vector2 CONTINUAR = {960, 292}; // pause entries on a 1920 x 1080 screen
constexpr Vector2 VOLUMEN = {960, 457};
constexpr Vector2 SALIR_PAUSA = {960, 787};
constexpr const char* REGISTRO_NIVEL_1 = "3, Bot\xF3n 1 presionado";
constexpr const char* REGISTRO_VOLVER = "3, Bot\xF3n 5 presionado";

// The centre of level-select button k (the fifth one goes back to the title).
Vector2 botonNivel(int k) {
    return {400.0f + 240.0f * k + 75.0f, 555.0f};
}

// ENTER after the first title frame starts play; ESC released after the first playing frame pauses.
void pausarTrasUnFotograma(Guion& g) {
    g.tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 1, 2);
}

// The calls recorded right after the first one equal to `marca` (from its n-th occurrence).
std::vector<std::string> tras(const std::string& marca, std::size_t cuantas, int ocurrencia = 1) {
    auto todas = textos();
    auto it = todas.begin();
    for (int i = 0; i < ocurrencia; ++i) {
        it = std::find(i == 0 ? todas.begin() : it + 1, todas.end(), marca);
        if (it == todas.end()) return {"(no está " + marca + ")"};
    }
    ++it;
    const auto fin = todas.end() - it < static_cast<long>(cuantas) ? todas.end() : it + cuantas;
    return {it, fin};
}

// What a presented frame showed, told apart by what only that scene draws.
std::string escenaDe(int fotograma) {
    const auto t = textos(fotograma);
    auto hay = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); };
    const auto fondo = std::find_if(t.rbegin(), t.rend(), [](const std::string& s) {
        return s.rfind("ClearBackground", 0) == 0;
    });
    if (fondo != t.rend()) {
        if (*fondo == "ClearBackground(SKYBLUE)") return "partida";
        if (*fondo == "ClearBackground(GOLD)") return "seleccion";
        if (*fondo == "ClearBackground(WHITE)") return "titulo";
        return "?";
    }
    if (hay("DrawRectangleRec([760, 440, 400, 300], DARKGRAY)")) return "teclas";
    if (hay("DrawRectangleRec([660, 390, 600, 300], DARKGRAY)")) return "volumen";
    if (hay("ShowCursor()")) return "menu";
    return "?";
}
// A frame that is not presented (a level-select click, SALIR, KEY_P, the flag) draws nothing:
// the screen keeps the last picture presented.
void cadaDibujoSePresenta() {
    int abiertos = 0;
    for (const auto& l : estado().llamadas) {
        if (l.nombre == "BeginDrawing") ++abiertos;
        if (l.nombre == "EndDrawing") --abiertos;
        EXPECT_TRUE(abiertos == 0 || abiertos == 1) << "fotograma " << l.fotograma;
        if (l.nombre.rfind("Draw", 0) == 0 || l.nombre == "ClearBackground") {
            EXPECT_EQ(abiertos, 1) << l.texto() << " en el fotograma " << l.fotograma;
        }
    }
    EXPECT_EQ(abiertos, 0);
}
} // namespace

TEST_F(Escenas, JugarAbreLaSeleccionYElQuintoBotonVuelveAlTitulo) {
    guion().clic(JUGAR, 0).clic(botonNivel(4), 2);
    guion().raton(SALIR_TITULO, 4, 5).boton(MOUSE_BUTTON_LEFT, 4, 5);
    ASSERT_EQ(ejecutar(), 0);
    // The press frames are presented; each change shows from the next frame. SALIR's frame is
    // not: nothing of it is drawn.
    EXPECT_EQ(llamadasA("ClearBackground"),
              (std::vector<std::string>{"ClearBackground(WHITE)", "ClearBackground(GOLD)",
                                        "ClearBackground(GOLD)", "ClearBackground(WHITE)"}));
    EXPECT_EQ(contar("EndDrawing"), 4);
    cadaDibujoSePresenta();
    EXPECT_EQ(llamadasA("TraceLog"),
              std::vector<std::string>{std::string("TraceLog(") + REGISTRO_VOLVER + ")"});
    // Title and level select make no cursor calls.
    for (const char* cursor : {"ShowCursor", "HideCursor", "EnableCursor", "DisableCursor"})
        EXPECT_EQ(contar(cursor), 0) << cursor;
}

TEST_F(Escenas, EscEnElTituloYLaSeleccionNoHaceNada) {
    guion().tecla(KEY_ESCAPE, 0, 1).clic(JUGAR, 1).tecla(KEY_ESCAPE, 3, 4);
    correrHasta(6);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(escenaDe(n), "titulo") << n;
    for (int n = 2; n < 6; ++n)
        EXPECT_EQ(escenaDe(n), "seleccion") << n;
    EXPECT_EQ(contar("PauseSound"), 0);
    EXPECT_EQ(contar("EnableCursor"), 0);
}

TEST_F(Escenas, UnNivelAbiertoEmpiezaSinPresentarElFotogramaDelClic) {
    guion().clic(JUGAR, 0).clic(botonNivel(0), 2);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    int nivel = 0, pantalla = 0;
    bool jugando = false, enSeleccion = true;
    estado().alPresentar = [&](int n) {
        if (n != 3) return;
        nivel = juego->partida.nivelActual;
        pantalla = juego->partida.nPantalla;
        jugando = juego->escenas.jugando;
        enSeleccion = juego->escenas.enSeleccionNivel;
    };
    correrHasta(3, std::move(propio));
    // The press frame is dropped: the load stops the title music and the playing frame follows.
    EXPECT_EQ(tras(std::string("TraceLog(") + REGISTRO_NIVEL_1 + ")", 4),
              (std::vector<std::string>{"StopSound(assets/inicio.mp3)", "HideCursor()",
                                        "PlaySound(assets/sonidoAmbiente.mp3)", "BeginDrawing()"}));
    const auto t = textos(2);
    EXPECT_EQ(std::count(t.begin(), t.end(), "ClearBackground(GOLD)"), 0);
    cadaDibujoSePresenta();
    EXPECT_EQ(escenaDe(2), "partida");
    EXPECT_EQ(nivel, 1);
    EXPECT_EQ(pantalla, 1);
    EXPECT_TRUE(jugando);
    EXPECT_FALSE(enSeleccion);
}

// ENTER counts as pressed only when tested after the title frame's EndDrawing.
struct Enter {
    const char* nombre;
    int desde, hasta;           // entries holding ENTER
    int primerFotogramaDeJuego; // -1: play never starts
};

class TeclaEnter : public Escenas, public ::testing::WithParamInterface<Enter> {};

TEST_P(TeclaEnter, EmpiezaLaPartidaSoloConUnaPulsacionTrasElFotograma) {
    const Enter c = GetParam();
    guion().tecla(KEY_ENTER, c.desde, c.hasta);
    correrHasta(4);
    for (int n = 0; n < 4; ++n) {
        const bool jugando = c.primerFotogramaDeJuego >= 0 && n >= c.primerFotogramaDeJuego;
        EXPECT_EQ(escenaDe(n), jugando ? "partida" : "titulo") << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Tiempos, TeclaEnter,
                         ::testing::Values(Enter{"EnLaEntradaUno", 1, 2, 1},
                                           Enter{"EnLaEntradaDos", 2, 3, 2},
                                           Enter{"SoloEnLaEntradaCero", 0, 1, -1},
                                           Enter{"MantenidaDesdeElInicio", 0, 4, -1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Escenas, EnterJuegaSinNivelCargado) {
    guion().tecla(KEY_ENTER, 1, 2);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    Juego visto;
    bool sinArreglo = false;
    estado().alPresentar = [&](int n) {
        if (n != 2) return;
        visto.escenas.jugando = juego->escenas.jugando;
        visto.partida.nivelActual = juego->partida.nivelActual;
        visto.partida.nivel = juego->partida.nivel;
        visto.partida.nPantalla = juego->partida.nPantalla;
        sinArreglo = juego->partida.nivel.plataformas.empty();
    };
    correrHasta(2, std::move(propio));
    EXPECT_EQ(tras("EndDrawing()", 4),
              (std::vector<std::string>{"StopSound(assets/inicio.mp3)", "HideCursor()",
                                        "PlaySound(assets/sonidoAmbiente.mp3)", "BeginDrawing()"}));
    EXPECT_TRUE(visto.escenas.jugando);
    EXPECT_EQ(visto.partida.nivelActual, NIVEL_NINGUNO);
    EXPECT_EQ(visto.partida.nivel.plataformas.size(), 0u);
    EXPECT_TRUE(sinArreglo);
    EXPECT_EQ(visto.partida.nivel.bandera.x, 0.0f);
    EXPECT_EQ(visto.partida.nivel.bandera.y, 0.0f);
    EXPECT_EQ(visto.partida.nPantalla, 1);
}

TEST_F(Escenas, SoltarEscPausaTrasElFotogramaYLaMismaSueltaNoReanuda) {
    pausarTrasUnFotograma(guion());
    guion().tecla(KEY_SPACE, 2, 3); // a jump in the same step: the update must still move it
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    float yEnPausa = 0;
    estado().alPresentar = [&](int n) {
        if (n == 3) yEnPausa = juego->partida.jugador.posicion.y;
    };
    correrHasta(5, std::move(propio));
    // After the playing frame's EndDrawing: the jump, then the pause, then the first pause frame,
    // whose music starts in its update, before its drawing.
    EXPECT_EQ(tras("EndDrawing()", 6, 2),
              (std::vector<std::string>{"PlaySound(assets/jump3.wav)",
                                        "PauseSound(assets/sonidoAmbiente.mp3)", "EnableCursor()",
                                        "ShowCursor()", "PlaySound(assets/sonidoMenu.mp3)",
                                        "BeginDrawing()"}));
    EXPECT_LT(yEnPausa, 900.0f);
    EXPECT_EQ(escenaDe(1), "partida");
    for (int n = 2; n < 5; ++n)
        EXPECT_EQ(escenaDe(n), "menu") << n;
    EXPECT_TRUE(sonido("assets/sonidoAmbiente.mp3").pausado);
    EXPECT_TRUE(sonido("assets/sonidoMenu.mp3").reproduciendo);
}

TEST_F(Escenas, EscEnLaPausaReanudaSinLlamadasDeCursor) {
    pausarTrasUnFotograma(guion());
    guion().tecla(KEY_ESCAPE, 3, 4); // released after pause frame 3
    correrHasta(6);
    EXPECT_EQ(escenaDe(3), "menu");
    EXPECT_EQ(escenaDe(4), "partida");
    EXPECT_EQ(tras("EndDrawing()", 3, 4),
              (std::vector<std::string>{"ResumeSound(assets/sonidoAmbiente.mp3)",
                                        "StopSound(assets/sonidoMenu.mp3)", "HideCursor()"}));
    EXPECT_EQ(contar("DisableCursor"), 0);
    EXPECT_EQ(contar("EnableCursor"), 1); // only on entering the pause
}

TEST_F(Escenas, ContinuarReanudaYDeshabilitaElCursor) {
    pausarTrasUnFotograma(guion());
    guion().clic(CONTINUAR, 3);
    correrHasta(5);
    // The press acts in the update, before the drawing; the rest of the menu is not drawn, and
    // the frame still ends.
    auto marco = textos(3);
    ASSERT_EQ(marco.size(), 8u);
    EXPECT_EQ(marco[6].rfind("DrawRectangleRec([50", 0), 0u) << marco[6]; // CONTINUAR, lit
    EXPECT_NE(marco[6].find("{255,255,255,20}"), std::string::npos) << marco[6];
    marco.erase(marco.begin() + 6);
    EXPECT_EQ(marco, (std::vector<std::string>{"ShowCursor()", "StopSound(assets/sonidoMenu.mp3)",
                                               "ResumeSound(assets/sonidoAmbiente.mp3)",
                                               "DisableCursor()", "BeginDrawing()",
                                               "DrawRectangleRec([200, 200, 1520, 680], {0,0,0,3})",
                                               "EndDrawing()"}));
    EXPECT_EQ(escenaDe(4), "partida");
    EXPECT_EQ(textos(4).front(), "HideCursor()");
}

TEST_F(Escenas, EscCierraUnPanelPorSueltaYLuegoReanuda) {
    pausarTrasUnFotograma(guion());
    guion().clic(VOLUMEN, 3);
    guion().tecla(KEY_ESCAPE, 6, 7).tecla(KEY_ESCAPE, 8, 9).tecla(KEY_ESCAPE, 10, 11);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    // With both panels open, the key-help panel is the one shown and the first one closed.
    estado().alPresentar = [&](int n) {
        if (n == 5) juego->menus.panelTeclasAbierto = true;
    };
    correrHasta(12, std::move(propio));
    const std::vector<std::string> esperadas = {"menu",   "menu",    "volumen", "teclas",
                                                "teclas", "volumen", "volumen", "menu",
                                                "menu",   "partida"};
    for (int n = 2; n < 12; ++n)
        EXPECT_EQ(escenaDe(n), esperadas[n - 2]) << n;
}

TEST_F(Escenas, SalirDeLaPausaDetieneLaMusicaDelMenuYCierra) {
    pausarTrasUnFotograma(guion());
    guion().clic(SALIR_PAUSA, 3);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(tras("StopSound(assets/sonidoMenu.mp3)", 1),
              std::vector<std::string>{"UnloadTexture(assets/fondo.png)"});
}

TEST_F(Escenas, LaMetaVuelveALaSeleccionConUnSoloFotogramaDeTitulo) {
    // The flag where the player starts: the first playing pass finishes the level.
    escribir("assets/archivonivel0.dat", bytesNivel({}, {0, 900}));
    guion().clic(JUGAR, 0).clic(botonNivel(0), 2).tecla(KEY_P, 4, 5);
    ASSERT_EQ(ejecutar(), 0);
    // Nothing of the playing pass is drawn; the title frame starts its music again.
    EXPECT_EQ(tras("StopSound(assets/inicio.mp3)", 7),
              (std::vector<std::string>{"HideCursor()", "StopSound(assets/sonidoAmbiente.mp3)",
                                        "EnableCursor()", "PlaySound(assets/inicio.mp3)",
                                        "SetSoundVolume(assets/inicio.mp3, 0.2)", "BeginDrawing()",
                                        "ClearBackground(WHITE)"}));
    EXPECT_EQ(llamadasA("ClearBackground"),
              (std::vector<std::string>{"ClearBackground(WHITE)", "ClearBackground(GOLD)",
                                        "ClearBackground(WHITE)", "ClearBackground(GOLD)"}));
    cadaDibujoSePresenta();
    EXPECT_EQ(escenaDe(2), "titulo");
    EXPECT_EQ(escenaDe(3), "seleccion");
    EXPECT_EQ(contar("BeginMode2D"), 0);
    // Level 2 opened and saved on the way out.
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, 1, -1, -1));
}
