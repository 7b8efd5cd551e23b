// A whole run replayed like a recorded demo: menus to level 1, walking and jumping onto
// platforms across two page crossings (each with its wipe), a shot, the flag, then KEY_P
// on the level select. Checks the exit, the progress file with level 2 open and stdout.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/juego.h"
#include "escenario.h"

using namespace falso;

namespace {
class Recorrido : public Escenario {};

int vecesEn(const std::string& texto, const std::string& trozo) {
    int n = 0;
    for (auto p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1))
        ++n;
    return n;
}

// The demo at 1/32 s a frame, so every step (16.25 units) and every jump is exact.
// A playing frame presented as n reads script entry n; a wipe presents 8 more frames.
constexpr float DT = 1.0f / 32.0f;
constexpr int CLIC_JUGAR = 0, CLIC_NIVEL_1 = 2, PRIMER_FOTOGRAMA = 3;
constexpr int SALTO_1 = 7;      // from x 81.25: lands on the first platform
constexpr int ATERRIZA_1 = 40;  // ... in this frame's update, at x 617.5
constexpr int CRUCE_1 = 121;    // x 1933.75: page 2, wipe presents 122 to 129
constexpr int SALTO_2 = 133;    // from x 1985: onto the second platform
constexpr int ATERRIZA_2 = 166; // at x 2521.25
constexpr int DISPARO = 150;    // flies right until it leaves page 2
constexpr int FIN_BALA = 198;   // the update that ends its flight
constexpr int CRUCE_2 = 248;    // x 3853.75: page 3, wipe presents 249 to 256
constexpr int META = 267;       // x 4002.5 is within 50 of the flag at 4040
} // namespace

TEST_F(Recorrido, DelMenuALaBanderaYElNivel2Abierto) {
    escribir("assets/archivonivel0.dat", bytesNivel({{500, 850}, {2400, 850}}, {4040, 900}));
    Guion& g = guion();
    g.dtPorDefecto = DT;
    g.clic({960, 540}, CLIC_JUGAR);
    g.clic({475, 555}, CLIC_NIVEL_1);
    g.tecla(KEY_D, PRIMER_FOTOGRAMA, META);
    g.tecla(KEY_SPACE, SALTO_1, SALTO_1 + 1).tecla(KEY_SPACE, SALTO_2, SALTO_2 + 1);
    g.tecla(KEY_E, DISPARO, DISPARO + 1);
    // The title frame after the flag is presented as META; the level select then reads P.
    g.tecla(KEY_P, META, META + 3);
    estado().limiteFotogramas = META + 50;

    // Watched only, never steered: where the player stood and which page was shown.
    struct Visto {
        float y = 0;
        int pagina = 0;
        bool jugando = false;
    };
    std::vector<Visto> visto(META + 60);
    auto juego = std::make_unique<Juego>();
    Juego* j = juego.get();
    estado().alPresentar = [&](int n) {
        visto[n] = {j->partida.jugador.posicion.y, j->partida.nPantalla, j->escenas.jugando};
    };

    ASSERT_EQ(ejecutar(std::move(juego)), 0);
    EXPECT_EQ(estado().fotogramas, META) << "KEY_P ended the run in the level select";

    // Landed on each platform (top 850) and walked off again.
    EXPECT_EQ(visto[ATERRIZA_1 + 1].y, 750.0f);
    EXPECT_EQ(visto[ATERRIZA_2 + 1].y, 750.0f);
    EXPECT_EQ(visto[CRUCE_1 - 1].y, 900.0f);
    EXPECT_EQ(visto[CRUCE_1].pagina, 1);
    EXPECT_EQ(visto[CRUCE_1 + 9].pagina, 2);
    EXPECT_EQ(visto[CRUCE_2].pagina, 2);
    EXPECT_EQ(visto[CRUCE_2 + 9].pagina, 3);
    EXPECT_TRUE(visto[META - 1].jugando);
    EXPECT_FALSE(visto[META].jugando);

    // Two wipes of 1 + 2 + ... + 8 triangles, two crossing sounds, one shot.
    EXPECT_EQ(contar("DrawTriangle"), 2 * 36);
    int atravesar = 0, disparos = 0;
    for (const auto& t : llamadasA("PlaySound")) {
        atravesar += t == "PlaySound(assets/atravesar.wav)";
        disparos += t == "PlaySound(assets/shoot.wav)";
    }
    EXPECT_EQ(atravesar, 2);
    EXPECT_EQ(disparos, 1);

    // Level 2 open on disk.
    const std::vector<std::uint8_t> progreso = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(leer("assets/infoNiveles.dat"), progreso);

    // Standard output: the start-up line, both crossings in order, one bullet line per
    // update of its flight, and the player's banner last.
    const std::string s = salida();
    EXPECT_EQ(s.rfind("0x - 900y \n\n", 0), 0u) << s.substr(0, 40);
    const auto p2 = s.find("nPantalla: 2, camara.target: (2880, 540)\n");
    const auto p3 = s.find("nPantalla: 3, camara.target: (4800, 540)\n");
    ASSERT_NE(p2, std::string::npos);
    ASSERT_NE(p3, std::string::npos);
    EXPECT_LT(p2, p3);
    EXPECT_EQ(vecesEn(s, "\n BALA X: "), FIN_BALA - DISPARO + 1);
    EXPECT_EQ(vecesEn(s, " NUMBALAS: 49."), FIN_BALA - DISPARO + 1);
    const std::string raya = "\n" + std::string(108, '-');
    const std::string banner = raya + raya + raya + "\n" + std::string(39, '-') +
                               "MENSAJE DESTRUCTOR DE JUGADOR" + std::string(40, '-') + raya +
                               raya + raya + raya;
    ASSERT_GE(s.size(), banner.size());
    EXPECT_EQ(s.substr(s.size() - banner.size()), banner);
    EXPECT_EQ(errores(), "");
}
