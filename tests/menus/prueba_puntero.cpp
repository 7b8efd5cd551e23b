// The first gamepad in the menus: the D-pad's focus is drawn exactly as the mouse hover, A acts
// as the left button on every scene's buttons, B is ESC in the pause and Start pauses and resumes;
// a whole tour of the menus with the mouse left still.
#include <memory>
#include <vector>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {
constexpr int DERECHA = GAMEPAD_BUTTON_LEFT_FACE_RIGHT;
constexpr int ABAJO = GAMEPAD_BUTTON_LEFT_FACE_DOWN;
constexpr int ARRIBA = GAMEPAD_BUTTON_LEFT_FACE_UP;
constexpr int BOTON_A = GAMEPAD_BUTTON_RIGHT_FACE_DOWN;
constexpr int BOTON_B = GAMEPAD_BUTTON_RIGHT_FACE_RIGHT;
constexpr int INICIO = GAMEPAD_BUTTON_MIDDLE_RIGHT;

// The scene flags when a frame was presented.
struct EscenaDelCaso {
    bool seleccion = false, jugando = false, pausa = false, volumen = false, teclas = false;
    bool silenciado = false;
};

class Puntero : public Escenario {
  protected:
    std::vector<EscenaDelCaso> escenas;

    int correrViendo(int limite) {
        auto juego = std::make_unique<Juego>();
        const Juego* vivo = juego.get();
        estado().limiteFotogramas = limite;
        estado().alPresentar = [&](int n) {
            if (static_cast<int>(escenas.size()) <= n) escenas.resize(n + 1);
            escenas[n] = {vivo->escenas.enSeleccionNivel, vivo->escenas.jugando,
                          vivo->escenas.enPausa,          vivo->menus.panelVolumenAbierto,
                          vivo->menus.panelTeclasAbierto, vivo->audio.silenciado};
        };
        int s = -1;
        try {
            s = ejecutar(std::move(juego));
        } catch (const FinGuion&) {
        }
        estado().alPresentar = nullptr;
        return s;
    }
    // A button pressed in entry n alone.
    void pulsar(int boton, int n) { guion().mando(boton, n, n + 1); }
};
} // namespace

TEST_F(Puntero, ElFocoDelMandoSeDibujaComoElRatonEncima) {
    struct Caso {
        const char* caso;
        int pulsaciones; // D-pad right presses, from entry 0 on, every other entry
        Vector2 raton;   // where the mouse hovers in the same drawing
    } casos[] = {
        {"JUGAR", 1, {960, 540}},
        {"SALIR", 2, {960, 840}},
        {"reinicio", 3, {1820, 100}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int marco = 2 * c.pulsaciones + 1; // drawn with the last focus' colour
        TearDown();
        SetUp();
        guion().raton(c.raton, 0, marco + 2);
        correrHasta(marco + 1);
        const auto conRaton = textos(marco);

        TearDown();
        SetUp();
        estado().mandoConectado = true;
        guion().raton(NEUTRO, 0, marco + 2);
        for (int k = 0; k < c.pulsaciones; ++k)
            pulsar(DERECHA, 2 * k);
        correrHasta(marco + 1);
        EXPECT_EQ(textos(marco), conRaton);

        TearDown();
        SetUp();
        guion().raton(NEUTRO, 0, marco + 2);
        correrHasta(marco + 1);
        EXPECT_NE(textos(marco), conRaton) << "the hover shows";
    }
}

TEST_F(Puntero, SinMandoOMoviendoElRatonTodoEsDelRaton) {
    // A pad that is not connected does nothing; a connected one loses its focus to the mouse.
    for (bool conectado : {false, true}) {
        SCOPED_TRACE(conectado);
        TearDown();
        SetUp();
        estado().mandoConectado = conectado;
        guion().raton(NEUTRO, 0, 2);
        pulsar(DERECHA, 0);
        guion().raton({101, 100}, 2, 10); // nudged: the focus goes
        pulsar(BOTON_A, 3);
        escenas.clear();
        correrViendo(6);
        ASSERT_GE(escenas.size(), 6u);
        for (const EscenaDelCaso& e : escenas)
            EXPECT_FALSE(e.seleccion) << "A pressed on no focus opened the level select";
    }
}

TEST_F(Puntero, UnaVueltaPorLosMenusSoloConElMando) {
    escribir("assets/archivonivel0.dat", bytesNivel({}, {100000, -5000}));
    estado().mandoConectado = true;
    guion().raton(NEUTRO, 0, 60);
    // Title: focus JUGAR, A. Level select: focus level 1, A (play starts, presented as 8).
    pulsar(DERECHA, 1);
    pulsar(BOTON_A, 3);
    pulsar(DERECHA, 5);
    pulsar(BOTON_A, 7);
    // Start pauses after playing frame 10. The pause menu reads the entry before its frame:
    // down twice to VOLUMEN, A; in the panel right to MUTE, A; B closes it.
    pulsar(INICIO, 10);
    pulsar(ABAJO, 12);
    pulsar(ABAJO, 14);
    pulsar(BOTON_A, 16);
    pulsar(DERECHA, 18);
    pulsar(BOTON_A, 20);
    pulsar(BOTON_B, 22);
    // Down three times to TECLAS, A; right to VOLVER, A; B resumes play.
    pulsar(ABAJO, 24);
    pulsar(ABAJO, 26);
    pulsar(ABAJO, 28);
    pulsar(BOTON_A, 30);
    pulsar(DERECHA, 32);
    pulsar(BOTON_A, 34);
    pulsar(BOTON_B, 36);
    // Start pauses again, Start resumes; Start pauses, up goes round to SALIR, A quits.
    pulsar(INICIO, 40);
    pulsar(INICIO, 42);
    pulsar(INICIO, 46);
    pulsar(ARRIBA, 48);
    pulsar(BOTON_A, 50);
    ASSERT_EQ(correrViendo(60), 0) << "SALIR ended the game";
    ASSERT_EQ(static_cast<int>(escenas.size()), 51);

    // Flags as each frame was presented: what a frame's end reads (B, Start) shows in the next.
    EXPECT_TRUE(escenas[4].seleccion);
    EXPECT_TRUE(escenas[8].jugando && !escenas[8].pausa);
    EXPECT_TRUE(escenas[11].pausa);
    EXPECT_TRUE(escenas[17].volumen) << "VOLUMEN opened its panel";
    EXPECT_FALSE(escenas[20].silenciado);
    EXPECT_TRUE(escenas[21].silenciado) << "MUTE pressed";
    EXPECT_TRUE(escenas[22].volumen);
    EXPECT_FALSE(escenas[23].volumen) << "B closed the panel";
    EXPECT_TRUE(escenas[23].pausa);
    EXPECT_TRUE(escenas[31].teclas) << "TECLAS opened its panel";
    EXPECT_FALSE(escenas[35].teclas) << "VOLVER closed it";
    EXPECT_TRUE(escenas[36].pausa);
    EXPECT_FALSE(escenas[37].pausa) << "B resumed play";
    EXPECT_FALSE(escenas[40].pausa);
    EXPECT_TRUE(escenas[41].pausa) << "Start paused";
    EXPECT_FALSE(escenas[43].pausa) << "Start resumed play";
    EXPECT_TRUE(escenas[47].pausa);
    // The focused entries were lit as the mouse lights them, and only they.
    const auto encendidas = [](int n) {
        std::vector<std::string> v;
        for (const auto& t : textos(n))
            if (t.find("{255,255,255,20}") != std::string::npos) v.push_back(t);
        return v;
    };
    const std::string claro = "{255,255,255,20})";
    EXPECT_EQ(encendidas(14), std::vector<std::string>{
                                  "DrawRectangleRec([503.99997, 385, 912.00006, 145], " + claro});
    EXPECT_EQ(encendidas(48), std::vector<std::string>{
                                  "DrawRectangleRec([503.99997, 715, 912.00006, 145], " + claro});
}

TEST_F(Puntero, ContinuarConANoSaltaHastaQueSeSuelta) {
    estado().mandoConectado = true;
    guion().raton(NEUTRO, 0, 30);
    guion().tecla(KEY_ENTER, 1, 2); // play from frame 2
    pulsar(INICIO, 3);              // paused after playing frame 3
    pulsar(ABAJO, 5);               // focus CONTINUAR in pause frame 6
    guion().mando(BOTON_A, 7, 12);  // A pressed there, held on into play
    guion().mando(BOTON_A, 16, 17); // pressed again: a jump
    auto juego = std::make_unique<Juego>();
    const Juego* vivo = juego.get();
    std::vector<float> y(30, 0.0f);
    estado().alPresentar = [&](int n) {
        if (n < 30) y[n] = vivo->partida.jugador.posicion.y;
    };
    correrHasta(20, std::move(juego));
    estado().alPresentar = nullptr;
    EXPECT_EQ(contar("DisableCursor"), 1) << "CONTINUAR resumed play";
    for (int n = 9; n <= 16; ++n)
        EXPECT_EQ(y[n], 900.0f) << "no jump from the press that resumed, frame " << n;
    EXPECT_LT(y[18], 900.0f) << "the next press jumps";
}
