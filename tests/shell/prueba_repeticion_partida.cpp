// `--repetir` at start-up: a replay of a level file that changed, of a locked level, or a file
// that is no replay ends the game with its message and status 1 (the first and last before any
// window opens); a good one opens its level without the title.
#include "base/juego.h"
#include "nucleo/repeticion.h"
#include "escenario.h"

using namespace falso;

namespace {
class RepeticionPartida : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        escribir("assets/archivonivel1.dat", bytesNivel({{500, 800}}, {3000, 900}));
    }
    Repeticion delNivel2() {
        Repeticion r;
        r.nivel = 2;
        r.sumaNivel = sumaArchivo("assets/archivonivel1.dat");
        r.fotogramas = {{ENTRADA_DERECHA, 0.1f}, {ENTRADA_DERECHA, 0.1f}};
        return r;
    }
    int repetir(const std::string& archivo) {
        auto juego = std::make_unique<Juego>();
        juego->repeticiones.archivoRepeticion = archivo;
        return ejecutar(std::move(juego));
    }
};
} // namespace

TEST_F(RepeticionPartida, LosRechazosDicenPorQueYTerminanConUno) {
    struct Caso {
        const char* caso;
        std::vector<std::uint8_t> progreso;
        bool cambiarNivel;
        bool ajeno;
        const char* mensaje;
        bool conVentana;
    } casos[] = {
        {"nivel cambiado", bytesProgreso(1, 1, -1, -1), true, false,
         "La repetici\u00f3n \u00abr.rep\u00bb se grab\u00f3 con otro nivel 2: "
         "assets/archivonivel1.dat ha cambiado desde entonces\n",
         false},
        {"nivel cerrado", bytesProgreso(1, -1, -1, -1), false, false,
         "La repetici\u00f3n \u00abr.rep\u00bb es del nivel 2, que a\u00fan est\u00e1 cerrado\n",
         true},
        {"archivo ajeno", bytesProgreso(1, 1, -1, -1), false, true,
         "\u00abr.rep\u00bb no es una repetici\u00f3n de Plataformas\n", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        errorEstandar.str("");
        escribir("assets/infoNiveles.dat", c.progreso);
        escribirRepeticion("r.rep", delNivel2());
        if (c.ajeno) escribir("r.rep", {'G', 'I', 'F', '8', '9', 'a'});
        if (c.cambiarNivel) escribir("assets/archivonivel1.dat", bytesNivel({}, {3000, 900}));
        EXPECT_EQ(repetir("r.rep"), 1);
        EXPECT_EQ(errores(), c.mensaje);
        EXPECT_EQ(contar("InitWindow"), c.conVentana ? 1 : 0);
        EXPECT_EQ(contar("BeginDrawing"), 0) << "nothing played";
    }
}

TEST_F(RepeticionPartida, UnaBuenaAbreSuNivelSinPortada) {
    escribir("assets/infoNiveles.dat", bytesProgreso(1, 1, -1, -1));
    escribirRepeticion("r.rep", delNivel2());
    auto juego = std::make_unique<Juego>();
    juego->repeticiones.archivoRepeticion = "r.rep";
    std::vector<float> x;
    const Juego* vivo = juego.get();
    estado().alPresentar = [&](int) { x.push_back(vivo->partida.jugador.posicion.x); };
    correrHasta(4, std::move(juego));
    estado().alPresentar = nullptr;
    ASSERT_GE(x.size(), 4u);
    // Seen as each frame is presented, before its step: two records of 0.1 s walking right
    // (52 units each), then the player's own keys: none.
    EXPECT_EQ(x, (std::vector<float>{0.0f, 52.0f, 104.0f, 104.0f, 104.0f}));
    EXPECT_EQ(llamadasA("DrawTextureEx")[1],
              "DrawTextureEx(assets/plataforma.png, (500, 800), 0, 1, WHITE)")
        << "level 2 is the one drawn";
}
