// Changing keys from the key panel: a key or a button given to an action moves the player with
// it and no longer with the old one, a key taken from another action leaves it its other key,
// ESC cancels the wait, RESTABLECER brings the defaults back, and the choice is in the settings
// file for the next start; the gamepad alone gets there too, the touch controls follow the
// actions whatever their keys, the clock's notice names its key; a damaged settings file costs
// one line and the defaults.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/juego.h"
#include "data/tiempos.h"
#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
constexpr int PANEL = 5; // pause from frame 3, TECLAS clicked in frame 4
// The key list's lines on 1920 x 1080, and the page's places: three columns, one row an action.
constexpr Vector2 LINEA[] = {{800, 470}, {800, 515}, {800, 559}, {800, 603}};
constexpr Vector2 RESTABLECER = {880, 730};
constexpr Vector2 VOLVER_PAGINA = {1070, 730};
const std::string PAGINA = "DrawRectangleRec([540, 300, 840, 480], DARKGRAY)";
const std::string LISTA_TECLAS = "DrawRectangleRec([760, 440, 400, 300], DARKGRAY)";

Vector2 casilla(Accion a, int columna) {
    const float x[] = {870, 1060, 1260};
    return {x[columna], 402.5f + 45.0f * static_cast<float>(a)};
}

std::vector<std::uint8_t> bytesDe(const std::string& s) {
    return {s.begin(), s.end()};
}

// What each presented frame left: the scene, the player, the table and the clock.
struct Muestra {
    Escena escena;
    float x, y;
    Controles controles;
    bool reloj;
};

bool dibujadoEn(int n, const std::string& llamada) {
    const auto v = textos(n);
    return std::find(v.begin(), v.end(), llamada) != v.end();
}

class CambioTeclas : public Escenario {
  protected:
    // The settings file where the game keeps it: in the scenario's folder on Linux, in the
    // profile on Windows, where it is removed before and after each scenario.
    std::string AJUSTES;
    void SetUp() override {
        Escenario::SetUp();
        AJUSTES = archivoAjustesJuego();
        std::filesystem::remove(AJUSTES);
        // ENTER plays the empty level; ESC pauses; TECLAS opens the key list.
        guion().tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 2, 3);
        guion().clic(SOBRE_TECLAS, PANEL - 1).raton(NEUTRO, PANEL, PANEL + 1);
    }
    void TearDown() override {
        std::filesystem::remove(AJUSTES);
        Escenario::TearDown();
    }
    void ajustes(const std::string& texto) {
        std::filesystem::create_directories(std::filesystem::path(AJUSTES).parent_path());
        escribir(AJUSTES, bytesDe(texto));
    }
    // An ESC let go in frame n: one thing closed, or play resumed.
    void esc(int n) { guion().tecla(KEY_ESCAPE, n - 1, n); }
    // A click at p in frame n, the pointer back off everything after it.
    void clic(Vector2 p, int n) { guion().clic(p, n).raton(NEUTRO, n + 1, n + 2); }
    std::vector<Muestra> correr(int fotogramas) {
        auto juego = std::make_unique<Juego>();
        const Juego* vivo = juego.get();
        std::vector<Muestra> m;
        estado().alPresentar = [&](int) {
            const Jugador& j = vivo->partida.jugador;
            m.push_back({vivo->escenas.escena, j.posicion.x, j.posicion.y, vivo->controles,
                         vivo->tiempos.reloj});
        };
        correrHasta(fotogramas, std::move(juego));
        estado().alPresentar = nullptr;
        return m;
    }
    // Back from the page (ESC in a), the list (ESC in b), the pause (ESC in c): play.
    void aJugar(int a, int b, int c) {
        esc(a);
        esc(b);
        esc(c);
    }
    // The lowest the player stood in frames [desde, hasta): below 900 it jumped.
    static float masAlto(const std::vector<Muestra>& m, int desde, int hasta) {
        float y = 1e9f;
        for (int n = desde; n < hasta; ++n)
            y = std::min(y, m[n].y);
        return y;
    }
};
} // namespace

TEST_F(CambioTeclas, ElSaltoEnWSaltaConWYYaNoConEspacioYSeGuarda) {
    clic(LINEA[0], PANEL + 1);        // SALTAR: the page, waiting for its first key
    guion().tecla(KEY_W, 9, 10);      // W
    aJugar(13, 16, 19);               // play again from frame 19
    guion().tecla(KEY_SPACE, 25, 35); // no jump
    guion().tecla(KEY_W, 45, 50);     // a jump
    const auto m = correr(70);
    EXPECT_TRUE(dibujadoEn(PANEL + 1, LISTA_TECLAS)) << "the press shows the list once more";
    EXPECT_TRUE(dibujadoEn(PANEL + 2, PAGINA));
    EXPECT_TRUE(dibujadoEn(PANEL + 2, "DrawText(\"Pulsa una tecla\", 790, 485, 16, BLACK)"));
    EXPECT_TRUE(dibujadoEn(
        9, "DrawText(\"\u00abW\u00bb es ahora de \u00abSaltar\u00bb\", 560, 660, 20, YELLOW)"));
    EXPECT_TRUE(dibujadoEn(9, "DrawText(\"W\", 790, 485, 16, BLACK)"));
    EXPECT_TRUE(dibujadoEn(10, PAGINA)) << "letting W go closes nothing";
    EXPECT_TRUE(dibujadoEn(14, "DrawText(\"SALTAR [W]\n\nMOVER IZQUIERDA [<-] [A]\n\nMOVER "
                               "DERECHA [->] [D]\n\nDISPARAR [E]\", 780, 460, 20, GREEN)"));
    ASSERT_EQ(m[20].escena, Escena::Partida);
    EXPECT_EQ(m[20].controles.de(Accion::Salto).teclas[0], KEY_W);
    EXPECT_EQ(m[20].controles.de(Accion::Salto).teclas[1], 0);
    EXPECT_EQ(masAlto(m, 20, 44), 900.0f) << "Space no longer jumps";
    EXPECT_LT(masAlto(m, 45, 70), 850.0f) << "W jumps";
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 0\nteclas.salto w\n"));

    // The next start finds the choice where it was left.
    reiniciar();
    guion().tecla(KEY_ENTER, 1, 2).tecla(KEY_SPACE, 5, 15).tecla(KEY_W, 25, 30);
    const auto otra = correr(45);
    EXPECT_EQ(otra[3].controles, m[20].controles);
    EXPECT_EQ(masAlto(otra, 3, 24), 900.0f);
    EXPECT_LT(masAlto(otra, 25, 45), 850.0f);
    EXPECT_EQ(errores(), "");
}

TEST_F(CambioTeclas, UnaTeclaQuitadaAOtraAccionLeDejaSuOtraTecla) {
    clic(LINEA[0], PANEL + 1);
    guion().tecla(KEY_LEFT, 9, 10); // the left arrow, until now walking left's
    aJugar(13, 16, 19);
    guion().tecla(KEY_D, 22, 40);    // right first, so that left has room
    guion().tecla(KEY_LEFT, 45, 50); // now a jump, no walk
    guion().tecla(KEY_A, 60, 70);    // still walks left
    const auto m = correr(80);
    EXPECT_TRUE(dibujadoEn(9, "DrawText(\"\u00abFlecha izquierda\u00bb era de \u00abAndar a la "
                              "izquierda\u00bb: ahora es de \u00abSaltar\u00bb\", 560, 660, 20, "
                              "YELLOW)"));
    EXPECT_TRUE(dibujadoEn(14, "DrawText(\"SALTAR [<-]\n\nMOVER IZQUIERDA [A]\n\nMOVER "
                               "DERECHA [->] [D]\n\nDISPARAR [E]\", 780, 460, 20, GREEN)"));
    const Asignacion& izquierda = m[20].controles.de(Accion::Izquierda);
    EXPECT_EQ(izquierda.teclas[0], KEY_A);
    EXPECT_EQ(izquierda.teclas[1], 0);
    EXPECT_EQ(m[44].x, m[50].x) << "the arrow walks no more";
    EXPECT_LT(masAlto(m, 45, 60), 890.0f) << "it jumps";
    EXPECT_LT(m[72].x, m[59].x) << "A walks left";
    EXPECT_EQ(leer(AJUSTES),
              bytesDe("reloj 0\nteclas.izquierda a\nteclas.salto flecha_izquierda\n"));
}

TEST_F(CambioTeclas, EscMientrasSeEsperaCancelaSinCerrarNada) {
    clic(LINEA[3], PANEL + 1);        // DISPARAR, waiting
    guion().tecla(KEY_ESCAPE, 9, 12); // pressed: cancelled; let go: nothing more
    guion().tecla(KEY_Q, 14, 15);     // no longer waited for
    const auto m = correr(18);
    EXPECT_TRUE(dibujadoEn(8, "DrawText(\"Pulsa la tecla para \u00abDisparar\u00bb (ESC "
                              "cancela)\", 560, 660, 20, YELLOW)"));
    for (int n = 9; n < 18; ++n) {
        EXPECT_TRUE(dibujadoEn(n, PAGINA)) << "frame " << n;
        EXPECT_TRUE(dibujadoEn(n, "DrawText(\"E\", 790, 530, 16, BLACK)")) << "frame " << n;
    }
    EXPECT_EQ(m.back().controles, Controles{});
    EXPECT_FALSE(existe(AJUSTES)) << "nothing changed, nothing written";
}

TEST_F(CambioTeclas, RestablecerDevuelveLasTeclasDeSiempre) {
    ajustes("reloj 0\nteclas.salto w\nmando.disparo b\n");
    clic(LINEA[1], PANEL + 1);
    clic(RESTABLECER, 9);
    clic(VOLVER_PAGINA, 12);
    const auto m = correr(15);
    EXPECT_TRUE(dibujadoEn(PANEL, "DrawText(\"SALTAR [W]\n\nMOVER IZQUIERDA [<-] [A]\n\nMOVER "
                                  "DERECHA [->] [D]\n\nDISPARAR [E]\", 780, 460, 20, GREEN)"));
    EXPECT_TRUE(dibujadoEn(9, "DrawText(\"Vuelven las teclas de siempre\", 560, 660, 20, YELLOW)"));
    EXPECT_EQ(m[10].controles, Controles{});
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 0\n"));
    EXPECT_TRUE(dibujadoEn(13, LISTA_TECLAS)) << "VOLVER: the list again";
}

TEST_F(CambioTeclas, ElBotonDelMandoSeCambiaConElMandoYDisparaConElNuevo) {
    estado().mandoConectado = true;
    clic(LINEA[3], PANEL + 1);
    clic(casilla(Accion::Disparo, 2), 9);                   // then the gamepad's place instead
    guion().mando(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, 11, 12); // B: taken, closes nothing
    aJugar(15, 18, 21);
    guion().mando(GAMEPAD_BUTTON_RIGHT_FACE_LEFT, 25, 27); // X: no longer a shot
    guion().mando(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, 35, 37);
    const auto m = correr(45);
    EXPECT_TRUE(dibujadoEn(10, "DrawText(\"Pulsa un bot\u00f3n\", 1170, 530, 16, BLACK)"));
    EXPECT_TRUE(dibujadoEn(12, PAGINA)) << "B was the page's";
    EXPECT_TRUE(dibujadoEn(11, "DrawText(\"Bot\u00f3n B\", 1170, 530, 16, BLACK)"));
    EXPECT_EQ(m[30].controles.de(Accion::Disparo).boton, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    int disparos = 0;
    for (const auto& l : estado().llamadas)
        if (l.texto() == "PlaySound(assets/shoot.wav)") {
            EXPECT_GE(l.fotograma, 35) << "only B shoots";
            ++disparos;
        }
    EXPECT_EQ(disparos, 1);
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 0\nmando.disparo b\n"));
}

TEST_F(CambioTeclas, ConElMandoSoloSeLlegaALaPaginaYSeCambiaElBotonDeSaltar) {
    reiniciar();
    estado().mandoConectado = true;
    const auto pulsar = [&](int boton, int n) { guion().mando(boton, n, n + 1); };
    guion().tecla(KEY_ENTER, 1, 2);
    pulsar(GAMEPAD_BUTTON_MIDDLE_RIGHT, 4); // Start: the pause
    for (int n : {6, 8, 10})
        pulsar(GAMEPAD_BUTTON_LEFT_FACE_DOWN, n); // down to TECLAS
    pulsar(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, 12);
    pulsar(GAMEPAD_BUTTON_LEFT_FACE_RIGHT, 14); // VOLVER first, then the SALTAR line
    pulsar(GAMEPAD_BUTTON_LEFT_FACE_RIGHT, 16);
    pulsar(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, 18);  // the page, waiting for a key
    pulsar(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, 20); // B gives the wait up
    for (int n = 22; n <= 38; n += 2)
        pulsar(GAMEPAD_BUTTON_LEFT_FACE_RIGHT, n); // nine places on: jump's gamepad button
    pulsar(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, 40);
    pulsar(GAMEPAD_BUTTON_RIGHT_FACE_UP, 42); // Y
    for (int n : {44, 46, 48})
        pulsar(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, n); // B: the page, the list, the pause
    guion().mando(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, 55, 60);
    guion().mando(GAMEPAD_BUTTON_RIGHT_FACE_UP, 75, 80);
    const auto m = correr(95);
    EXPECT_TRUE(dibujadoEn(19, PAGINA));
    EXPECT_TRUE(dibujadoEn(19, "DrawText(\"Pulsa una tecla\", 790, 485, 16, BLACK)"));
    EXPECT_TRUE(dibujadoEn(21, "DrawText(\"Espacio\", 790, 485, 16, BLACK)")) << "B gave up";
    EXPECT_TRUE(dibujadoEn(41, "DrawText(\"Pulsa un bot\u00f3n\", 1170, 485, 16, BLACK)"));
    EXPECT_TRUE(dibujadoEn(42, "DrawText(\"\u00abBot\u00f3n Y del mando\u00bb es ahora de "
                               "\u00abSaltar\u00bb\", 560, 660, 20, YELLOW)"));
    EXPECT_EQ(m[50].escena, Escena::Partida);
    EXPECT_EQ(m[50].controles.de(Accion::Salto).boton, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    EXPECT_EQ(masAlto(m, 50, 74), 900.0f) << "A jumps no more";
    EXPECT_LT(masAlto(m, 75, 95), 850.0f) << "Y jumps";
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 0\nmando.salto y\n"));
}

TEST_F(CambioTeclas, LaPausaConSuSegundaTeclaPausaYReanuda) {
    clic(LINEA[0], PANEL + 1);
    clic(casilla(Accion::Pausa, 1), PANEL + 3);
    guion().tecla(KEY_P, 10, 11);
    aJugar(14, 17, 20);
    guion().tecla(KEY_P, 25, 26); // let go in 26: the pause
    guion().tecla(KEY_P, 30, 31); // let go in 31: play
    const auto m = correr(35);
    EXPECT_TRUE(dibujadoEn(12, PAGINA)) << "letting P go after taking it closes nothing";
    EXPECT_EQ(m[22].escena, Escena::Partida);
    EXPECT_EQ(m[26].escena, Escena::Pausa);
    EXPECT_EQ(m[31].escena, Escena::Partida);
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 0\nteclas.pausa escape p\n"));
}

TEST_F(CambioTeclas, ElRelojEnOtraTeclaSeEnciendeConElla) {
    clic(LINEA[0], PANEL + 1);
    clic(casilla(Accion::Reloj, 0), PANEL + 3);
    guion().tecla(KEY_Y, 10, 11);
    aJugar(14, 17, 20);
    guion().tecla(KEY_T, 24, 25);
    guion().tecla(KEY_Y, 28, 29);
    const auto m = correr(32);
    EXPECT_FALSE(m[26].reloj) << "T no longer";
    EXPECT_TRUE(m[29].reloj);
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 1\nteclas.reloj y\n"));
}

TEST_F(CambioTeclas, ElAvisoDelRelojDiceSuTecla) {
    ajustes("reloj 1\nteclas.reloj y\n");
    reiniciar();
    correrHasta(3);
    EXPECT_TRUE(dibujadoEn(1, "DrawText(\"Reloj activado (Y)\", 40, 40, 30, WHITE)"));
}

TEST_F(CambioTeclas, LaLineaBajoElPunteroSeIluminaComoUnBoton) {
    guion().raton(LINEA[2], PANEL + 1, PANEL + 2);
    guion().raton({800, 493}, PANEL + 2, PANEL + 3); // between two lines: none
    correrHasta(PANEL + 4);
    EXPECT_TRUE(dibujadoEn(PANEL + 1, "DrawText(\"MOVER DERECHA [->] [D]\", 780, 548, 20, WHITE)"));
    for (const auto& t : textos(PANEL + 2))
        EXPECT_EQ(t.find("WHITE)"), std::string::npos) << t;
}

TEST_F(CambioTeclas, LosControlesTactilesSiguenALasAccionesConCualquierTecla) {
    // The browser's touch controls press F13 onward, one key for each action in its order.
    ajustes("teclas.salto w\nteclas.pausa escape p\nteclas.reloj y\n");
    reiniciar();
    guion().tecla(KEY_ENTER, 1, 2);
    guion().tecla(teclaTactil(Accion::Salto), 5, 10);
    guion().tecla(teclaTactil(Accion::Reloj), 30, 31);
    guion().tecla(teclaTactil(Accion::Pausa), 35, 36); // let go in 36: the pause
    guion().tecla(teclaTactil(Accion::Pausa), 40, 41); // and in 41 play again
    const auto m = correr(45);
    EXPECT_EQ(teclaTactil(Accion::Salto), KEY_F12 + 3);
    EXPECT_LT(masAlto(m, 5, 30), 850.0f) << "the touch jump";
    EXPECT_TRUE(m[31].reloj);
    EXPECT_EQ(m[34].escena, Escena::Partida);
    EXPECT_EQ(m[36].escena, Escena::Pausa);
    EXPECT_EQ(m[41].escena, Escena::Partida);
}

struct CasoDanado {
    const char* nombre;
    const char* texto;
    const char* motivo;
};
class AjustesDanados : public CambioTeclas, public ::testing::WithParamInterface<CasoDanado> {};

TEST_P(AjustesDanados, SeDicenEnUnaLineaYSeJuegaConLasDeSiempre) {
    const CasoDanado& c = GetParam();
    ajustes(c.texto);
    reiniciar();
    guion().tecla(KEY_ENTER, 1, 2).tecla(KEY_SPACE, 5, 10);
    const auto m = correr(25);
    EXPECT_EQ(errores(),
              "Los ajustes \u00ab" + AJUSTES + "\u00bb est\u00e1n da\u00f1ados" + c.motivo + "\n");
    EXPECT_EQ(m.back().controles, Controles{});
    EXPECT_LT(masAlto(m, 5, 25), 850.0f) << "Space jumps";
}
INSTANTIATE_TEST_SUITE_P(
    CambioTeclas, AjustesDanados,
    ::testing::Values(
        CasoDanado{"TeclaDesconocida", "reloj 0\nteclas.salto volar\n",
                   " en la l\u00ednea 2: tecla desconocida \u00abvolar\u00bb"},
        CasoDanado{"TresTeclas", "teclas.salto w q e\n",
                   " en la l\u00ednea 1: se esperan una o dos teclas"},
        CasoDanado{"EscapeParaSaltar", "teclas.salto escape\n",
                   " en la l\u00ednea 1: escape es solo de la pausa"},
        CasoDanado{"PausaSinEscape", "teclas.pausa p\n",
                   " en la l\u00ednea 1: la pausa empieza por escape"},
        CasoDanado{"BotonDesconocido", "mando.salto z\n",
                   " en la l\u00ednea 1: bot\u00f3n del mando desconocido \u00abz\u00bb"},
        CasoDanado{"DosBotones", "mando.salto a b\n",
                   " en la l\u00ednea 1: se espera un bot\u00f3n del mando"},
        CasoDanado{"UnaTeclaDeDosAcciones", "teclas.salto e\n",
                   ": la tecla \u00abE\u00bb es de dos acciones"},
        CasoDanado{"UnBotonDeDosAcciones", "mando.disparo a\n",
                   ": el bot\u00f3n \u00abBot\u00f3n A del mando\u00bb es de dos acciones"}),
    [](const auto& i) { return std::string(i.param.nombre); });
