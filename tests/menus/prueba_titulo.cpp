// The title scene: the frame's steps in order, the clickable areas against the drawn boxes,
// SALIR on the held button, JUGAR and ENTER, the reset button, the title keys and its music.
#include <algorithm>

#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
// On a 1920 x 1080 screen, with the stand-in's default measures.
constexpr Vector2 SOBRE_SALIR = {960, 840};
constexpr Vector2 SOBRE_REINICIO = {1820, 100};
constexpr Vector2 FUERA = {100, 300};
constexpr Vector2 BOTON_NIVEL_2 = {715, 555};
constexpr Vector2 BOTON_VOLVER = {1435, 555};
const std::string MUSICA = "assets/inicio.mp3";
const std::string CAJA_JUGAR = "DrawRectangle(750, 470, 420, 140, ";
const std::string CAJA_SALIR = "DrawRectangle(750, 770, 420, 140, ";

// The calls of frame n from the first one equal to `primera` on.
std::vector<std::string> desde(int n, const std::string& primera) {
    auto v = textos(n);
    auto it = std::find(v.begin(), v.end(), primera);
    return {it, v.end()};
}

// The colour a box of frame n was drawn with ("" when the box was not drawn).
std::string colorCaja(int n, const std::string& caja) {
    for (const auto& t : textos(n))
        if (t.rfind(caja, 0) == 0) return t.substr(caja.size(), t.size() - caja.size() - 1);
    return "";
}

// Whether a level-select frame was ever drawn.
bool huboSeleccion() {
    const auto claros = llamadasA("ClearBackground");
    return std::find(claros.begin(), claros.end(), "ClearBackground(GOLD)") != claros.end();
}

int fotogramaDe(const std::string& llamada) {
    for (const auto& l : estado().llamadas)
        if (l.texto() == llamada) return l.fotograma;
    return -1;
}

// The frames in which the title toggled full screen; start-up may toggle once before any frame.
std::vector<int> cambiosDePantalla() {
    std::vector<int> v;
    bool enFotogramas = false;
    for (const auto& l : estado().llamadas) {
        enFotogramas = enFotogramas || l.nombre == "BeginDrawing";
        if (enFotogramas && l.nombre == "ToggleFullscreen") v.push_back(l.fotograma);
    }
    return v;
}

class Titulo : public Escenario {
  protected:
    // SALIR with the button held in frame n: the program ends there.
    void salirEn(int n) { guion().raton(SOBRE_SALIR, n, n + 1).boton(MOUSE_BUTTON_LEFT, n, n + 1); }
};
} // namespace

TEST_F(Titulo, DibujaCadaPasoDelFotogramaEnOrden) {
    salirEn(2);
    EXPECT_EQ(ejecutar(), 0);
    const std::vector<std::string> dibujo = {
        "BeginDrawing()",
        "ClearBackground(WHITE)",
        "DrawTextureEx(assets/fondoInicio.png, (0, -40), 0, 2.5, WHITE)",
        CAJA_JUGAR + "BLACK)",
        "DrawTextEx(assets/ancient.ttf, \"JUGAR\", (770, 490), 100, 20, GREEN)",
        CAJA_SALIR + "BLACK)",
        "DrawTextEx(assets/ancient.ttf, \"SALIR\", (770, 790), 100, 20, GREEN)",
        "DrawRectangleRec([1770, 50, 100, 100], BLACK)",
        "DrawTexture(assets/texturaBotonReinicio.png, 1770, 50, WHITE)",
        "DrawTextEx(assets/firma2.ttf, \"Hecho por Brisol @vantrelo88\", (1320, 1010), 70, 0, "
        "GOLD)",
        "EndDrawing()",
    };
    // The first frame starts the music at 0.2; the next ones find it playing.
    std::vector<std::string> primero = {"PlaySound(assets/inicio.mp3)",
                                        "SetSoundVolume(assets/inicio.mp3, 0.2)"};
    primero.insert(primero.end(), dibujo.begin(), dibujo.end());
    EXPECT_EQ(desde(0, "PlaySound(assets/inicio.mp3)"), primero);
    EXPECT_EQ(textos(1), dibujo);
    // SALIR held: the frame's update ends the game, and nothing of the frame is drawn.
    const auto tercero = textos(2);
    ASSERT_FALSE(tercero.empty());
    EXPECT_EQ(tercero.front(), "UnloadTexture(assets/fondo.png)");
    EXPECT_EQ(contar("EndDrawing"), 2);
}

// On a 1280 x 720 monitor the title keeps the reference layout, and the mouse reads in reference
// units: SALIR acts where it is drawn, two thirds of the way to its reference place.
TEST_F(Titulo, EnOtraPantallaTodoQuedaEnElMarcoDeReferencia) {
    estado().anchoMonitor = 1280;
    estado().altoMonitor = 720;
    guion().raton({SOBRE_SALIR.x * 2.0f / 3.0f, SOBRE_SALIR.y * 2.0f / 3.0f}, 3, 4);
    guion().boton(MOUSE_BUTTON_LEFT, 3, 4);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(contar("EndDrawing"), 3);
    const auto f = textos(1);
    for (const char* llamada : {
             "DrawRectangle(750, 470, 420, 140, BLACK)",
             "DrawRectangle(750, 770, 420, 140, BLACK)",
             "DrawTextEx(assets/firma2.ttf, \"Hecho por Brisol @vantrelo88\", (1320, 1010), 70, 0, "
             "GOLD)",
             "DrawRectangleRec([1770, 50, 100, 100], BLACK)",
             "DrawTexturePro(lienzo, [0, 0, 1920, -1080], [0, 0, 1280, 720], (0, 0), 0, WHITE)",
         })
        EXPECT_NE(std::find(f.begin(), f.end(), llamada), f.end()) << llamada;
}

// The boxes come from the title font, the areas from the default font: make them differ clearly.
// JUGAR's box is then (840, 370)-(1080, 710) and its area (640, 470)-(1280, 610); SALIR's box
// (840, 670)-(1080, 1010) and its area (640, 770)-(1280, 910).
struct CasoArea {
    const char* nombre;
    Vector2 punto;
    bool actua;
};
class AreaJugar : public Titulo, public ::testing::WithParamInterface<CasoArea> {};
class AreaSalir : public Titulo, public ::testing::WithParamInterface<CasoArea> {};

void medidasDistintas(const char* palabra) {
    estado().medidaTextoEx[palabra] = {200, 300};
    estado().medidaTexto[palabra] = 600;
}

TEST_P(AreaJugar, ElClicSigueAlAreaNoALaCaja) {
    medidasDistintas("JUGAR");
    guion().clic(GetParam().punto, 2);
    correrHasta(5);
    EXPECT_EQ(colorCaja(0, "DrawRectangle(840, 370, 240, 340, "), "BLACK");
    EXPECT_EQ(colorCaja(2, "DrawRectangle(840, 370, 240, 340, "),
              GetParam().actua ? "GRAY" : "BLACK");
    EXPECT_EQ(huboSeleccion(), GetParam().actua);
}
INSTANTIATE_TEST_SUITE_P(Titulo, AreaJugar,
                         ::testing::Values(CasoArea{"FueraDeLaCajaDentroDelArea", {700, 540}, true},
                                           CasoArea{
                                               "DentroDeLaCajaFueraDelArea", {960, 400}, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_P(AreaSalir, ElBotonSostenidoSigueAlAreaNoALaCaja) {
    medidasDistintas("SALIR");
    guion().raton(GetParam().punto, 1, 4).boton(MOUSE_BUTTON_LEFT, 2, 4);
    estado().limiteFotogramas = 5;
    // Where SALIR does not act, its box stays black; where it acts, its frame is never drawn.
    if (GetParam().actua) {
        EXPECT_EQ(ejecutar(), 0);
        EXPECT_EQ(contar("EndDrawing"), 2);
    } else {
        EXPECT_THROW(ejecutar(), FinGuion);
        EXPECT_EQ(contar("CloseWindow"), 0);
        EXPECT_EQ(colorCaja(2, "DrawRectangle(840, 670, 240, 340, "), "BLACK");
    }
}
INSTANTIATE_TEST_SUITE_P(Titulo, AreaSalir,
                         ::testing::Values(CasoArea{"FueraDeLaCajaDentroDelArea", {700, 800}, true},
                                           CasoArea{
                                               "DentroDeLaCajaFueraDelArea", {960, 700}, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Titulo, LasCajasCambianUnFotogramaDespuesYElReinicioEnElMismo) {
    guion().raton(SOBRE_JUGAR, 2, 4).raton(SOBRE_REINICIO, 4, 6).raton(SOBRE_SALIR, 6, 8);
    guion().raton(FUERA, 8, 9);
    correrHasta(10);
    const std::vector<std::string> jugar = {"BLACK", "BLACK", "BLACK", "GRAY",  "GRAY",
                                            "BLACK", "BLACK", "BLACK", "BLACK", "BLACK"};
    const std::vector<std::string> salir = {"BLACK", "BLACK", "BLACK", "BLACK", "BLACK",
                                            "BLACK", "BLACK", "GRAY",  "GRAY",  "BLACK"};
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(colorCaja(n, CAJA_JUGAR), jugar[n]) << "fotograma " << n;
        EXPECT_EQ(colorCaja(n, CAJA_SALIR), salir[n]) << "fotograma " << n;
        const auto f = textos(n);
        const bool reinicioGris =
            std::find(f.begin(), f.end(), "DrawRectangleRec([1770, 50, 100, 100], GRAY)") !=
            f.end();
        EXPECT_EQ(reinicioGris, n == 4 || n == 5) << "fotograma " << n;
    }
    // Hovered, the button is drawn twice: black with its icon, then gray with the icon on top.
    const std::vector<std::string> reinicio = {
        "DrawRectangleRec([1770, 50, 100, 100], BLACK)",
        "DrawTexture(assets/texturaBotonReinicio.png, 1770, 50, WHITE)",
        "DrawRectangleRec([1770, 50, 100, 100], GRAY)",
        "DrawTexture(assets/texturaBotonReinicio.png, 1770, 50, WHITE)",
    };
    auto f = desde(4, reinicio[0]);
    ASSERT_GE(f.size(), reinicio.size());
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 4), reinicio);
}

TEST_F(Titulo, SalirConElBotonYaSostenidoTerminaYGuardaElProgreso) {
    // A 5 reads as locked and is written back as -1: the file was rewritten on the way out.
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 5, -1, -1));
    guion().raton(FUERA, 0, 3).boton(MOUSE_BUTTON_LEFT, 0, 4).raton(SOBRE_SALIR, 3, 4);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(contar("EndDrawing"), 3);
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
}

TEST_F(Titulo, JugarNecesitaUnaPulsacionQueEmpieceSobreEl) {
    // Held since frame 0 and slid onto JUGAR in frame 2: the box turns gray, nothing opens.
    guion().raton(FUERA, 0, 2).boton(MOUSE_BUTTON_LEFT, 0, 6).raton(SOBRE_JUGAR, 2, 7);
    guion().clic(SOBRE_JUGAR, 8);
    correrHasta(11);
    EXPECT_EQ(colorCaja(6, CAJA_JUGAR), "GRAY");
    EXPECT_EQ(fotogramaDe("ClearBackground(GOLD)"), 9);
}

TEST_F(Titulo, EnterConJugarAbreLaSeleccionYSuQuintoBotonEmpiezaLaPartida) {
    guion().clic(SOBRE_JUGAR, 2).tecla(KEY_ENTER, 3, 4); // ENTER is tested after frame 2 ends
    guion().clic(BOTON_VOLVER, 5);
    correrHasta(8);
    EXPECT_EQ(fotogramaDe("ClearBackground(GOLD)"), 3);
    // The fifth button leads straight to play: no title frame is drawn again.
    // The press is logged by the update, before the frame is drawn.
    auto f = desde(5, "TraceLog(3, Bot\xF3n 5 presionado)");
    std::vector<std::string> esperado = {
        "TraceLog(3, Bot\xF3n 5 presionado)",
        "BeginDrawing()",
        "ClearBackground(GOLD)",
    };
    const auto casillas = casillasNivel(true, false, false, false);
    esperado.insert(esperado.end(), casillas.begin(), casillas.end());
    esperado.push_back("EndDrawing()");
    EXPECT_EQ(f, esperado);
    const auto g = textos(6);
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[0], "StopSound(assets/inicio.mp3)");
    EXPECT_EQ(g[1], "HideCursor()");
    const auto claros = llamadasA("ClearBackground");
    EXPECT_EQ(std::count(claros.begin(), claros.end(), "ClearBackground(WHITE)"), 3);
}

TEST_F(Titulo, ElReinicioCierraLosNiveles2a4AlMomentoYSeGuardaAlSalir) {
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 1, 1, 1));
    guion().clic(SOBRE_REINICIO, 2).clic(SOBRE_JUGAR, 4).tecla(KEY_P, 6, 7);
    EXPECT_EQ(ejecutar(), 0);
    const std::vector<std::string> botones = casillasNivel(true, false, false, false);
    auto f = desde(5, botones[0]);
    ASSERT_GE(f.size(), botones.size());
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + static_cast<long>(botones.size())),
              botones);
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
}

TEST_F(Titulo, UnReinicioSinPulsarNoCambiaNada) {
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 1, -1, -1));
    // Held on the button, but the press began elsewhere.
    guion().raton(FUERA, 0, 2).boton(MOUSE_BUTTON_LEFT, 0, 4).raton(SOBRE_REINICIO, 2, 5);
    guion().clic(SOBRE_JUGAR, 6).clic(BOTON_NIVEL_2, 8);
    escribir("assets/archivonivel1.dat", bytesNivel({}, {5000, 0}));
    correrHasta(10);
    EXPECT_EQ(estado().registro.size(), 1u);
    EXPECT_GE(fotogramaDe("HideCursor()"), 8); // level 2 was still open and loaded
}

struct CasoVolumen {
    const char* nombre;
    std::vector<int> teclas;
    std::vector<std::string> llamadas;
    float final;
};
class VolumenTitulo : public Titulo, public ::testing::WithParamInterface<CasoVolumen> {};

TEST_P(VolumenTitulo, LasTeclasActuanAlSoltarse) {
    for (int t : GetParam().teclas)
        guion().tecla(t, 1, 3);
    salirEn(5);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_TRUE(llamadasA("SetSoundVolume").size() == 1 + GetParam().llamadas.size());
    // Held in frames 1 and 2, released in frame 3, before that frame's drawing starts.
    auto f = textos(3);
    std::vector<std::string> esperado = GetParam().llamadas;
    esperado.push_back("BeginDrawing()");
    ASSERT_GE(f.size(), esperado.size());
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + esperado.size()), esperado);
    EXPECT_EQ(sonido(MUSICA).volumen, GetParam().final);
}
INSTANTIATE_TEST_SUITE_P(
    Titulo, VolumenTitulo,
    ::testing::Values(CasoVolumen{"M", {KEY_M}, {"SetSoundVolume(assets/inicio.mp3, 0)"}, 0.0f},
                      CasoVolumen{"N", {KEY_N}, {"SetSoundVolume(assets/inicio.mp3, 1)"}, 1.0f},
                      CasoVolumen{"MyN",
                                  {KEY_M, KEY_N},
                                  {"SetSoundVolume(assets/inicio.mp3, 0)",
                                   "SetSoundVolume(assets/inicio.mp3, 1)"},
                                  1.0f}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Titulo, LaMusicaVuelveA02CuandoEmpiezaDeNuevo) {
    guion().tecla(KEY_M, 1, 2);
    estado().alPresentar = [](int n) {
        if (n == 4) terminarSonido(MUSICA);
    };
    salirEn(6);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(llamadasA("SetSoundVolume"),
              (std::vector<std::string>{"SetSoundVolume(assets/inicio.mp3, 0.2)",
                                        "SetSoundVolume(assets/inicio.mp3, 0)",
                                        "SetSoundVolume(assets/inicio.mp3, 0.2)"}));
    EXPECT_EQ(fotogramaDe("SetSoundVolume(assets/inicio.mp3, 0)"), 2);
    const auto f = textos(4);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[0], "PlaySound(assets/inicio.mp3)");
    EXPECT_EQ(f[1], "SetSoundVolume(assets/inicio.mp3, 0.2)");
    EXPECT_EQ(sonido(MUSICA).vecesIniciado, 2);
}

struct CasoPantalla {
    const char* nombre;
    std::vector<int> teclas;
};
class PantallaCompleta : public Titulo, public ::testing::WithParamInterface<CasoPantalla> {};

TEST_P(PantallaCompleta, CambiaUnaVezAlSoltarNoAlPulsar) {
    for (int t : GetParam().teclas)
        guion().tecla(t, 1, 4);
    salirEn(6);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(cambiosDePantalla(), std::vector<int>{4});
    EXPECT_EQ(textos(4)[0], "ToggleFullscreen()");
    EXPECT_TRUE(estado().pantallaCompleta);
}
INSTANTIATE_TEST_SUITE_P(Titulo, PantallaCompleta,
                         ::testing::Values(CasoPantalla{"P", {KEY_P}},
                                           CasoPantalla{"TAB", {KEY_TAB}},
                                           CasoPantalla{"PyTAB", {KEY_P, KEY_TAB}}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Full screen and back: the same size both ways, and back to the borderless window covering
// the monitor (raylib 6 would leave it decorated).
TEST_F(Titulo, PantallaCompletaYVueltaALaVentanaDelMonitor) {
    estado().anchoMonitor = 1280;
    estado().altoMonitor = 720;
    guion().tecla(KEY_P, 1, 2).tecla(KEY_TAB, 3, 4);
    struct Visto {
        bool completa, sinBordes;
        int ancho, alto, x, y;
    };
    std::vector<Visto> vistos;
    estado().alPresentar = [&](int) {
        const Estado& e = estado();
        vistos.push_back({e.pantallaCompleta, e.sinBordes, e.anchoPantalla, e.altoPantalla,
                          e.xVentana, e.yVentana});
    };
    correrHasta(6);
    EXPECT_EQ(cambiosDePantalla(), (std::vector<int>{2, 4}));
    const std::vector<std::string> vuelta = {
        "ToggleFullscreen()",
#if RAYLIB_VERSION_MAJOR >= 6
        "SetWindowState(8)",
        "SetWindowSize(1280, 720)",
        "SetWindowPosition(0, 0)",
#endif
        "BeginTextureMode(lienzo)",
    };
    const auto f4 = textos(4);
    ASSERT_GE(f4.size(), vuelta.size());
    EXPECT_EQ(std::vector<std::string>(f4.begin(), f4.begin() + vuelta.size()), vuelta);
    // Entering full screen changes nothing but the mode.
    const auto f2 = textos(2);
    ASSERT_GE(f2.size(), 2u);
    EXPECT_EQ(f2[0], "ToggleFullscreen()");
    EXPECT_EQ(f2[1], "BeginTextureMode(lienzo)");

    // What the window is once each frame has been presented.
    ASSERT_GE(vistos.size(), 6u);
    for (int n = 0; n < 6; ++n) {
        const Visto& v = vistos[n];
        const bool completa = n == 2 || n == 3;
        EXPECT_EQ(v.completa, completa) << "fotograma " << n;
        EXPECT_TRUE(v.sinBordes) << "fotograma " << n;
        EXPECT_EQ(v.ancho, 1280) << "fotograma " << n;
        EXPECT_EQ(v.alto, 720) << "fotograma " << n;
        EXPECT_EQ(v.x, 0) << "fotograma " << n;
        EXPECT_EQ(v.y, 0) << "fotograma " << n;
    }
    // The words stay centred in the reference frame, which fills the window, in every frame.
    for (int n : {2, 4, 5}) {
        EXPECT_NE(colorCaja(n, "DrawRectangle(750, 470, 420, 140, "), "") << "fotograma " << n;
        const auto f = textos(n);
        EXPECT_NE(std::find(f.begin(), f.end(),
                            "DrawTexturePro(lienzo, [0, 0, 1920, -1080], [0, 0, 1280, 720], (0, "
                            "0), 0, WHITE)"),
                  f.end())
            << "fotograma " << n;
    }
}

TEST_F(Titulo, EscapeNoHaceNadaEnElTituloNiEnLaSeleccion) {
    guion().tecla(KEY_ESCAPE, 1, 3).clic(SOBRE_JUGAR, 4).tecla(KEY_ESCAPE, 6, 8);
    correrHasta(11);
    for (const char* llamada :
         {"PauseSound", "EnableCursor", "ShowCursor", "HideCursor", "StopSound", "CloseWindow"})
        EXPECT_EQ(contar(llamada), 0) << llamada;
    const auto claros = llamadasA("ClearBackground");
    EXPECT_EQ(std::count(claros.begin(), claros.end(), "ClearBackground(WHITE)"), 5);
    EXPECT_EQ(std::count(claros.begin(), claros.end(), "ClearBackground(GOLD)"), 7);
}

TEST_F(Titulo, TrasTerminarUnNivelUnFotogramaDeTituloNoAtiendeAlRaton) {
    // The flag a few steps to the right of the start: walking right reaches it at once.
    escribir("assets/archivonivel0.dat", bytesNivel({}, {60, 900}));
    guion().clic(SOBRE_JUGAR, 1).clic({475, 555}, 3).tecla(KEY_D, 4, 20);
    // From then on the button is held over SALIR, which would quit any responsive title frame.
    guion().raton(SOBRE_SALIR, 5, 14).boton(MOUSE_BUTTON_LEFT, 5, 14);
    int fin = -1;
    estado().alAnotar = [&fin](const Llamada& l) {
        if (fin < 0 && l.texto() == "StopSound(assets/sonidoAmbiente.mp3)") fin = l.fotograma;
    };
    guion().tecla(KEY_P, 12, 13);
    EXPECT_EQ(ejecutar(), 0);
    ASSERT_GT(fin, 4);
    ASSERT_LT(fin, 11);
    auto f = textos(fin);
    auto it = std::find(f.begin(), f.end(), "StopSound(assets/sonidoAmbiente.mp3)");
    const std::vector<std::string> titulo = {
        "StopSound(assets/sonidoAmbiente.mp3)",   "EnableCursor()", "PlaySound(assets/inicio.mp3)",
        "SetSoundVolume(assets/inicio.mp3, 0.2)", "BeginDrawing()", "ClearBackground(WHITE)",
    };
    ASSERT_GE(f.end() - it, static_cast<long>(titulo.size()));
    EXPECT_EQ(std::vector<std::string>(it, it + titulo.size()), titulo);
    EXPECT_EQ(colorCaja(fin, CAJA_JUGAR), "BLACK");
    EXPECT_EQ(colorCaja(fin, CAJA_SALIR), "BLACK");
    // The very next frame is the level select, with level 2 now open.
    const auto s = textos(fin + 1);
    ASSERT_GE(s.size(), 5u);
    EXPECT_EQ(s[0], "BeginDrawing()");
    EXPECT_EQ(s[1], "ClearBackground(GOLD)");
    EXPECT_EQ(s[4], "DrawRectangleRec([640, 480, 150, 150], GREEN)");
    const auto claros = llamadasA("ClearBackground");
    EXPECT_EQ(std::count(claros.begin(), claros.end(), "ClearBackground(WHITE)"), 3);
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, 1, -1, -1));
}
