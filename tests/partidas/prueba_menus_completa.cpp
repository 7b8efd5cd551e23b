// A whole run through every menu, replayed like a recorded demo: title, level select, play,
// pause, the volume panel (drag, mute, unmute), the key help and SALIR.
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/juego.h"

#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
constexpr Vector2 SOBRE_SALIR = {960, 780};

// The last scene frame n showed (a level load ends its level-select frame in play).
std::string escena(int n) {
    std::string ultima;
    for (const auto& t : textos(n)) {
        if (t == "ClearBackground(WHITE)") ultima = "titulo";
        if (t == "ClearBackground(GOLD)") ultima = "seleccion";
        if (t == "ClearBackground(SKYBLUE)") ultima = "partida";
        if (t.rfind("DrawRectangleRec([503.99997, 220,", 0) == 0) ultima = "menu";
        if (t == "DrawRectangleRec([660, 390, 600, 300], DARKGRAY)") ultima = "volumen";
        if (t == "DrawRectangleRec([760, 440, 400, 300], DARKGRAY)") ultima = "teclas";
    }
    return ultima;
}

std::vector<std::string> volumenes(const std::vector<std::string>& grupo, const std::string& v) {
    std::vector<std::string> r;
    for (const auto& s : grupo)
        r.push_back("SetSoundVolume(" + s + ", " + v + ")");
    return r;
}

class MenusCompleta : public Escenario {};
} // namespace

TEST_F(MenusCompleta, DelTituloALaPausaYSalir) {
    escribir("assets/archivonivel0.dat", bytesNivel({{300, 700}, {700, 600}}, {5000, 0}));
    Guion& g = guion();
    g.clic(SOBRE_JUGAR, 1).clic(BOTON_NIVEL[0], 3);  // level select in 2, play from 3
    g.tecla(KEY_D, 4, 10).tecla(KEY_SPACE, 6, 7);    // walk and jump
    g.tecla(KEY_ESCAPE, 11, 12);                     // pause from frame 12
    g.clic(SOBRE_VOLUMEN, 13).raton(NEUTRO, 14, 15); // volume panel from 14
    g.raton({700, 650}, 15, 16).boton(MOUSE_BUTTON_LEFT, 15, 18);
    g.raton({860, 480}, 16, 17).raton({960, 480}, 17, 18); // drag Ambiente to 0.25, then 0.5
    g.raton(NEUTRO, 18, 19);
    g.clic(SOBRE_MUTE, 19).raton(NEUTRO, 20, 21);   // mute
    g.clic(SOBRE_MUTE, 21).raton(NEUTRO, 22, 23);   // unmute
    g.clic(SOBRE_VOLVER, 23).raton(NEUTRO, 24, 25); // menu from 24
    g.clic(SOBRE_TECLAS, 26).raton(NEUTRO, 27, 28); // key help from 27
    g.tecla(KEY_ESCAPE, 28, 29);                    // menu from 29
    g.clic(SOBRE_SALIR, 30);

    EXPECT_EQ(ejecutar(), 0);

    std::vector<std::string> escenas;
    for (int n = 0; n <= 30; ++n)
        escenas.push_back(escena(n)); // the SALIR frame, never presented, draws nothing
    std::vector<std::string> esperadas;
    auto anadir = [&esperadas](const char* e, int veces) {
        esperadas.insert(esperadas.end(), veces, e);
    };
    anadir("titulo", 2);
    anadir("seleccion", 1);
    anadir("partida", 9);
    anadir("menu", 2);
    anadir("volumen", 10);
    anadir("menu", 3);
    anadir("teclas", 2);
    anadir("menu", 1);
    anadir("", 1);
    EXPECT_EQ(escenas, esperadas);
    EXPECT_EQ(contar("EndDrawing"), 30); // the SALIR frame is never presented

    std::vector<std::string> sonidos = {"SetSoundVolume(assets/inicio.mp3, 0.2)"};
    for (const auto& parte : {volumenes(GRUPO_AMBIENTE, "0.25"), volumenes(GRUPO_AMBIENTE, "0.5"),
                              volumenes(GRUPO_AMBIENTE, "0"), volumenes(GRUPO_EFECTOS, "0"),
                              volumenes(GRUPO_AMBIENTE, "0.5"), volumenes(GRUPO_EFECTOS, "1")})
        sonidos.insert(sonidos.end(), parte.begin(), parte.end());
    EXPECT_EQ(llamadasA("SetSoundVolume"), sonidos);

    ASSERT_EQ(estado().registro.size(), 1u);
    EXPECT_EQ(estado().registro[0].second, "Bot\xF3n 1 presionado");
    EXPECT_EQ(llamadasA("EnableCursor").size(), 1u);
    EXPECT_EQ(contar("DisableCursor"), 0);

    // The way out: the pause music stopped, then the shutdown releases everything.
    const auto todas = textos();
    const auto parada = std::find(todas.begin(), todas.end(), "StopSound(assets/sonidoMenu.mp3)");
    ASSERT_NE(parada, todas.end());
    ASSERT_NE(parada + 1, todas.end());
    EXPECT_EQ(*(parada + 1), "UnloadTexture(assets/fondo.png)");
    EXPECT_EQ(todas.back(), "CloseWindow()");

    const auto progreso = leer("assets/infoNiveles.dat");
    EXPECT_EQ(progreso.size(), 16u);
    EXPECT_EQ(progreso, bytesProgreso(1, -1, -1, -1));
    EXPECT_NE(salida().find("MENSAJE DESTRUCTOR DE JUGADOR"), std::string::npos);
}

namespace {
// A monitor and where the reference frame sits in it, with a point on its bars if it has any.
struct Monitor {
    const char* nombre;
    int ancho, alto;
    Rectangle destino;
    Vector2 barra;
};
const Monitor MONITORES[] = {
    {"1920x1080", 1920, 1080, {0, 0, 1920, 1080}, {-1, -1}},
    {"1280x720", 1280, 720, {0, 0, 1280, 720}, {-1, -1}},
    {"1366x768", 1366, 768, {0, 0, 1365, 768}, {-1, -1}},
    {"2560x1440", 2560, 1440, {0, 0, 2560, 1440}, {-1, -1}},
    {"3840x2160", 3840, 2160, {0, 0, 3840, 2160}, {-1, -1}},
    {"2560x1080", 2560, 1080, {320, 0, 1920, 1080}, {2400, 555}},
    {"1280x1024", 1280, 1024, {0, 152, 1280, 720}, {640, 1000}},
};

class EnCadaPantalla : public Escenario, public ::testing::WithParamInterface<Monitor> {
  protected:
    // A reference point as the window shows it, in whole pixels as a real pointer reports.
    Vector2 v(Vector2 p) const {
        const Rectangle& d = GetParam().destino;
        return {std::round(d.x + p.x * d.width / 1920.0f),
                std::round(d.y + p.y * d.height / 1080.0f)};
    }
};
} // namespace

// Every button, the slider and the reset square act where the window shows them; a click on a
// bar beside the picture acts on nothing.
TEST_P(EnCadaPantalla, CadaBotonActuaDondeSeVe) {
    const Monitor m = GetParam();
    estado().anchoMonitor = m.ancho;
    estado().altoMonitor = m.alto;
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 1, 1, -1));
    escribir("assets/archivonivel0.dat", bytesNivel({{300, 700}, {700, 600}}, {5000, 0}));
    const Vector2 barra = m.barra.x < 0 ? v(NEUTRO) : m.barra;
    Guion& g = guion();
    g.clic(barra, 1).raton(barra, 2, 3);              // nothing
    g.clic(v({1820, 100}), 3).raton(v(NEUTRO), 4, 5); // the reset square: back to level 1 only
    g.clic(v(SOBRE_JUGAR), 5);                        // level select
    g.clic(v(BOTON_NIVEL[1]), 7);                     // locked now: nothing
    g.clic(v({1435, 555}), 9);                        // back to the title
    g.clic(v(SOBRE_JUGAR), 11).clic(v(BOTON_NIVEL[0]), 13);          // play
    g.tecla(KEY_ESCAPE, 15, 16);                                     // pause
    g.clic(v(SOBRE_VOLUMEN), 17).raton(v(NEUTRO), 18, 19);           // the volume panel
    g.raton(v({960, 480}), 19, 21).boton(MOUSE_BUTTON_LEFT, 20, 21); // Ambiente to one half
    g.clic(v(SOBRE_VOLVER), 22).raton(v(NEUTRO), 23, 24);
    g.clic(v(SOBRE_SALIR), 25);

    auto propio = std::make_unique<Juego>();
    const Juego* juego = propio.get();
    float volumen = -1;
    estado().alPresentar = [&](int) { volumen = juego->audio.volumenAmbiente; };
    EXPECT_EQ(ejecutar(std::move(propio)), 0);

    std::vector<std::string> escenas;
    for (int n = 0; n < 25; ++n) // frame 25, SALIR's, is never presented
        if (escenas.empty() || escenas.back() != escena(n)) escenas.push_back(escena(n));
    EXPECT_EQ(escenas, (std::vector<std::string>{"titulo", "seleccion", "titulo", "seleccion",
                                                 "partida", "menu", "volumen", "menu"}));
    EXPECT_EQ(escena(2), "titulo");
    EXPECT_EQ(escena(6), "seleccion");
    EXPECT_EQ(escena(8), "seleccion");
    // The track is 400 wide from x 760: a whole window pixel is at most 1.5 reference units.
    EXPECT_NEAR(volumen, 0.5f, 1.5f / 400.0f);
    ASSERT_EQ(estado().registro.size(), 3u);
    EXPECT_EQ(estado().registro[0].second, "Bot\xF3n 2 presionado");
    EXPECT_EQ(estado().registro[1].second, "Bot\xF3n 5 presionado");
    EXPECT_EQ(estado().registro[2].second, "Bot\xF3n 1 presionado");
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
}

INSTANTIATE_TEST_SUITE_P(Monitores, EnCadaPantalla, ::testing::ValuesIn(MONITORES),
                         [](const auto& info) { return std::string(info.param.nombre); });
