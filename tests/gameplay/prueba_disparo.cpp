// Shooting: where a bullet starts, how it flies and ends at the page bounds, its debug
// line (no flush), the one-bullet rule, continuous fire and the empty stock's click.
#include <algorithm>

#include "partida.h"

using namespace falso;
using namespace partida;

namespace {
constexpr float DT_BASE = 1.0f / 240.0f;

class Disparo : public Partida {
  protected:
    static int plays(const char* archivo) { return veces(reproducir(archivo)); }
    static int vecesEn(const std::string& texto, const std::string& trozo) {
        int n = 0;
        for (auto p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1))
            ++n;
        return n;
    }
};

struct CasoSalida {
    const char* caso;
    int pasosDerecha; // frames walking right before turning
    bool mirarIzquierda;
};
const CasoSalida CASOS_SALIDA[] = {
    {"derecha desde el inicio", 0, false},
    {"izquierda lejos del borde", 60, true},
    {"izquierda en x 0, recortada a 0", 0, true},
};
} // namespace

class SalidaBala : public Disparo, public ::testing::WithParamInterface<CasoSalida> {};

TEST_P(SalidaBala, PuntoDeSalidaYPrimerVuelo) {
    const CasoSalida& c = GetParam();
    SCOPED_TRACE(c.caso);
    const int inicio = empezarSinNivel(guion());
    int n = inicio;
    guion().tecla(KEY_D, n, n + c.pasosDerecha);
    n += c.pasosDerecha;
    if (c.mirarIzquierda) {
        // A left step too short to matter (and at x 0 the wall keeps it there).
        guion().tecla(KEY_A, n, n + 1).dt(1.0f / 1024.0f, n, n + 1);
        ++n;
    }
    const int disparo = n;
    guion().tecla(KEY_E, disparo, disparo + 1);
    jugar(disparo + 2);

    const Foto& antes = fotos[disparo];
    const Foto& despues = fotos[disparo + 1];
    const float x = antes.posicion.x, y = antes.posicion.y;
    const int dir = c.mirarIzquierda ? -1 : 1;
    ASSERT_EQ(antes.direccion, dir);
    const float salida = dir == 1 ? 100.0f / 1.1f + x : std::max(x - 100.0f / 4.8f, 0.0f);
    EXPECT_TRUE(despues.balaActiva);
    EXPECT_EQ(despues.numBalas, 49);
    // Fired before the update, so it already moved by one frame's 1000 x dt.
    EXPECT_EQ(despues.posBala.x, salida + static_cast<float>(dir) * (DT_BASE * 1000.0f));
    EXPECT_EQ(despues.posBala.y, 100.0f * 0.5f + y);
    EXPECT_EQ(plays(DISPARO), 1);
    EXPECT_EQ(plays(BALA_VACIA), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, SalidaBala, ::testing::ValuesIn(CASOS_SALIDA));

TEST_F(Disparo, ElPrimerDisparoSeVeYSeEscribeSinVaciar) {
    const int inicio = empezarSinNivel(guion());
    guion().tecla(KEY_E, inicio, inicio + 1);
    std::size_t vaciadosAlDisparar = 0;
    alPresentar = [&](int n, Juego&) {
        if (n == inicio) vaciadosAlDisparar = salidaEstandar.vaciados.size();
    };
    jugar(inicio + 4);
    // Drawn from the next frame on, right after the player picture, 30 x 5 and black.
    const auto dibujo = textos(inicio);
    const auto jugador =
        std::find(dibujo.begin(), dibujo.end(), "DrawTexture(assets/player2.png, 0, 900, WHITE)");
    ASSERT_NE(jugador, dibujo.end());
    EXPECT_EQ(*(jugador + 1), "DrawRectangle(95, 950, 30, 5, BLACK)");
    EXPECT_NE(salida().find("\n BALA X: 95.0758 BALA Y: 950 NUMBALAS: 49."), std::string::npos)
        << salida();
    EXPECT_EQ(salidaEstandar.vaciados.size(), vaciadosAlDisparar)
        << "the bullet line is not flushed";
}

// The bound is the reference page's width x nPantalla on every monitor, tested before the move.
class LimiteBala : public Disparo, public ::testing::WithParamInterface<int> {};

TEST_P(LimiteBala, TerminaAlPasarElAnchoDeLaPagina) {
    estado().anchoMonitor = GetParam();
    estado().altoMonitor = GetParam() * 9 / 16;
    constexpr int ancho = 1920;
    guion().dtPorDefecto = 0.05f; // 50 units a frame
    const int inicio = empezarSinNivel(guion());
    guion().tecla(KEY_E, inicio, inicio + 1);
    jugar(inicio + 70);
    int ultima = -1;
    for (int n = inicio + 1; n < static_cast<int>(fotos.size()); ++n)
        if (fotos[n].balaActiva) ultima = n;
    ASSERT_GT(ultima, inicio + 1);
    ASSERT_LT(ultima + 1, static_cast<int>(fotos.size()));
    EXPECT_GT(fotos[ultima].posBala.x, static_cast<float>(ancho));
    EXPECT_LE(fotos[ultima - 1].posBala.x, static_cast<float>(ancho));
    EXPECT_FALSE(fotos[ultima + 1].balaActiva);
    EXPECT_EQ(fotos[ultima + 1].posBala.x, fotos[ultima].posBala.x) << "not moved when it ends";
    // One line per update that began with the bullet in flight, the last one included.
    const int activas = ultima - inicio;
    EXPECT_EQ(vecesEn(salida(), "\n BALA X: "), activas + 1);
}

INSTANTIATE_TEST_SUITE_P(Anchos, LimiteBala, ::testing::Values(1920, 1280, 2560, 3840));

TEST_F(Disparo, HaciaLaIzquierdaDesdeXCeroTerminaEnLaSiguienteActualizacion) {
    const int inicio = empezarSinNivel(guion());
    guion().tecla(KEY_A, inicio, inicio + 1).tecla(KEY_E, inicio + 1, inicio + 2);
    jugar(inicio + 4);
    EXPECT_TRUE(fotos[inicio + 2].balaActiva);
    EXPECT_EQ(fotos[inicio + 2].posBala.x, 0.0f - DT_BASE * 1000.0f);
    EXPECT_FALSE(fotos[inicio + 3].balaActiva);
    EXPECT_EQ(vecesEn(salida(), "\n BALA X: "), 2);
}

TEST_F(Disparo, EnLaPagina2HaciaLaIzquierdaTerminaSinMoverse) {
    guion().dtPorDefecto = 0.5f; // 260 units a step: page 2 after 8 steps
    const int inicio = empezarSinNivel(guion());
    guion().tecla(KEY_D, inicio, inicio + 8);
    const int trasCruce = inicio + 7 + 1 + 8; // the crossing frame, then the wipe's 8
    guion().tecla(KEY_A, trasCruce, trasCruce + 1).dt(1.0f / 1024.0f, trasCruce, trasCruce + 1);
    guion().tecla(KEY_E, trasCruce + 1, trasCruce + 2);
    jugar(trasCruce + 3);
    ASSERT_EQ(fotos[trasCruce + 1].nPantalla, 2);
    ASSERT_EQ(fotos[trasCruce + 1].direccion, -1);
    const float x = fotos[trasCruce + 1].posicion.x;
    ASSERT_LT(x, 1920.0f);
    const float salida = x - 100.0f / 4.8f;
    EXPECT_FALSE(fotos[trasCruce + 2].balaActiva);
    EXPECT_EQ(fotos[trasCruce + 2].posBala.x, salida);
    EXPECT_EQ(fotos[trasCruce + 2].numBalas, 49);
    EXPECT_EQ(vecesEn(this->salida(), "\n BALA X: "), 1);
}

TEST_F(Disparo, FuegoContinuoHastaAgotarYLuegoSoloElClic) {
    // At 500 units a frame each bullet lives 5 updates: 50 shots take 250 frames.
    guion().dtPorDefecto = 0.5f;
    const int inicio = empezarSinNivel(guion());
    const int fin = inicio + 280;
    guion().tecla(KEY_E, inicio, fin + 2);
    jugar(fin);
    EXPECT_EQ(plays(DISPARO), 50);
    int vacios = 0;
    for (int n = inicio; n < fin; ++n) {
        const Foto& f = fotos[n];
        const auto llamadas = textos(n);
        const auto veces = [&](const char* archivo) {
            return std::count(llamadas.begin(), llamadas.end(),
                              "PlaySound(" + std::string(archivo) + ")");
        };
        if (f.balaActiva) {
            // A bullet in flight: KEY_E does nothing at all.
            EXPECT_EQ(veces(DISPARO) + veces(BALA_VACIA), 0) << "frame " << n;
        } else if (f.numBalas > 0) {
            EXPECT_EQ(veces(DISPARO), 1) << "a new shot in the first free frame, " << n;
        } else {
            EXPECT_EQ(veces(BALA_VACIA), 1) << "frame " << n;
            EXPECT_EQ(veces(DISPARO), 0);
            ++vacios;
        }
    }
    EXPECT_GE(vacios, 20);
    EXPECT_EQ(fotos[fin].numBalas, 0);
    EXPECT_FALSE(fotos[fin].balaActiva);
}
