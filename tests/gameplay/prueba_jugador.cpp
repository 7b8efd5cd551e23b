// The player's physics: landing on platforms, walking off, the floor limit, walking with
// both keys, the left wall of page 1 and jumping again while SPACE stays held.
#include <cmath>

#include "nucleo/fisica.h"
#include "partida.h"

using namespace falso;
using namespace partida;

namespace {
const float MARGEN = 100.0f / 2.2f; // the overlap the landing test asks for
constexpr Punto PLATAFORMA = {1000, 500};
constexpr float DT = 0.1f;

class FisicaJugador : public Partida {};

// A player falling at 240 units/s whose feet cross the top of PLATAFORMA in one update.
void caerHaciaPlataforma(Cuerpo& j, float x) {
    j.posicion = {x, PLATAFORMA.y - 105.0f};
    j.velocidadY = 240.0f;
    j.enAire = true;
    j.enSuelo = false;
}

struct CasoAterrizaje {
    const char* caso;
    float x;
    bool aterriza;
};

const CasoAterrizaje CASOS_ATERRIZAJE[] = {
    {"en medio", PLATAFORMA.x + 100.0f, true},
    {"borde izquierdo exacto", PLATAFORMA.x - MARGEN, true},
    {"borde derecho exacto", (PLATAFORMA.x + 250.0f) - MARGEN, true},
    {"apenas fuera por la izquierda", std::nextafter(PLATAFORMA.x - MARGEN, -1e9f), false},
    {"apenas fuera por la derecha", std::nextafter((PLATAFORMA.x + 250.0f) - MARGEN, 1e9f), false},
};
} // namespace

TEST_F(FisicaJugador, AterrizaSoloDentroDeLosBordesInclusivos) {
    for (const auto& c : CASOS_ATERRIZAJE) {
        SCOPED_TRACE(c.caso);
        Cuerpo j;
        caerHaciaPlataforma(j, c.x);
        caer(j, Medidas{}, DT, &PLATAFORMA, 1);
        if (c.aterriza) {
            EXPECT_EQ(j.posicion.y, PLATAFORMA.y - 100.0f);
            EXPECT_EQ(j.velocidadY, 0.0f);
            EXPECT_FALSE(j.enAire);
            EXPECT_TRUE(j.enSuelo);
            // Standing still, the next updates keep it exactly on top.
            caer(j, Medidas{}, DT, &PLATAFORMA, 1);
            caer(j, Medidas{}, DT, &PLATAFORMA, 1);
            EXPECT_EQ(j.posicion.y, PLATAFORMA.y - 100.0f);
            EXPECT_FALSE(j.enAire);
        } else {
            // Gravity only: 395 + 240 x 0.1, and the speed grows by 1200 x 0.1.
            EXPECT_EQ(j.posicion.y, (PLATAFORMA.y - 105.0f) + 240.0f * DT);
            EXPECT_EQ(j.velocidadY, 240.0f + 1200.0f * DT);
            EXPECT_TRUE(j.enAire);
            EXPECT_FALSE(j.enSuelo);
        }
        EXPECT_EQ(j.posicion.x, c.x);
    }
}

TEST_F(FisicaJugador, LaPrimeraPlataformaQueCalificaGana) {
    // Both tops are crossed in the same update; the one stored first wins, higher or not.
    const Punto baja = {PLATAFORMA.x, PLATAFORMA.y + 10.0f};
    struct Caso {
        Punto orden[2];
        float yFinal;
    } casos[] = {
        {{baja, PLATAFORMA}, baja.y - 100.0f},
        {{PLATAFORMA, baja}, PLATAFORMA.y - 100.0f},
    };
    for (const auto& c : casos) {
        Cuerpo j;
        caerHaciaPlataforma(j, PLATAFORMA.x + 50.0f);
        caer(j, Medidas{}, DT, c.orden, 2);
        EXPECT_EQ(j.posicion.y, c.yFinal);
        EXPECT_TRUE(j.enSuelo);
    }
}

TEST_F(FisicaJugador, SubiendoAtraviesaLaPlataforma) {
    Cuerpo j;
    j.posicion = {PLATAFORMA.x + 50.0f, PLATAFORMA.y - 95.0f}; // feet 5 below the top
    j.velocidadY = -300.0f;
    j.enAire = true;
    caer(j, Medidas{}, DT, &PLATAFORMA, 1);
    EXPECT_EQ(j.posicion.y, (PLATAFORMA.y - 95.0f) - 300.0f * DT);
    EXPECT_EQ(j.velocidadY, -300.0f + 1200.0f * DT);
    EXPECT_TRUE(j.enAire);
    EXPECT_FALSE(j.enSuelo);
}

TEST_F(FisicaJugador, AlSalirDelBordeCaeDesdeVelocidadCero) {
    Cuerpo j;
    j.posicion = {PLATAFORMA.x + 100.0f, PLATAFORMA.y - 100.0f};
    j.enSuelo = true;
    caer(j, Medidas{}, DT, &PLATAFORMA, 1);
    ASSERT_TRUE(j.enSuelo) << "standing on the platform";
    ASSERT_FALSE(j.enAire);

    j.posicion.x = std::nextafter((PLATAFORMA.x + 250.0f) - MARGEN, 1e9f); // one step past
    caer(j, Medidas{}, DT, &PLATAFORMA, 1);
    EXPECT_TRUE(j.enAire);
    EXPECT_FALSE(j.enSuelo);
    EXPECT_EQ(j.velocidadY, 0.0f);
    EXPECT_EQ(j.posicion.y, PLATAFORMA.y - 100.0f);

    // The fall starts from rest: no move in the first airborne update, then 120 x 0.1.
    caer(j, Medidas{}, DT, &PLATAFORMA, 1);
    EXPECT_EQ(j.posicion.y, PLATAFORMA.y - 100.0f);
    EXPECT_EQ(j.velocidadY, 1200.0f * DT);
    caer(j, Medidas{}, DT, &PLATAFORMA, 1);
    EXPECT_EQ(j.posicion.y, (PLATAFORMA.y - 100.0f) + 1200.0f * DT * DT);
}

TEST_F(FisicaJugador, ElLimiteDelSueloDejaDePie) {
    struct Caso {
        const char* caso;
        float y, velocidadY;
        bool enAire;
        int numPlataformas;
    } casos[] = {
        {"cayendo por debajo", 950.0f, 100.0f, true, 0},
        {"llega justo a 900", 890.0f, 100.0f, true, 0},
        {"colgado por debajo sin gravedad", 1200.0f, 0.0f, false, 0},
        // Lands on a platform under the limit (y 905), then the floor wins.
        {"aterriza bajo el limite", 900.0f, 100.0f, true, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Cuerpo j;
        j.posicion = {0.0f, c.y};
        j.velocidadY = c.velocidadY;
        j.enAire = c.enAire;
        const Punto bajo = {-50.0f, 1005.0f};
        caer(j, Medidas{}, DT, &bajo, c.numPlataformas);
        EXPECT_EQ(j.posicion.y, 900.0f);
        EXPECT_EQ(j.velocidadY, 0.0f);
        EXPECT_FALSE(j.enAire);
        EXPECT_TRUE(j.enSuelo);
    }
}

TEST_F(FisicaJugador, SinPlataformasReposaEnElSuelo) {
    const int inicio = empezarSinNivel(guion());
    jugar(inicio + 3);
    EXPECT_EQ(fotos[inicio + 1].posicion.y, 900.0f);
    EXPECT_TRUE(fotos[inicio + 1].enSuelo);
    EXPECT_FALSE(fotos[inicio + 1].enAire);
    EXPECT_EQ(fotos[inicio + 3].posicion.y, 900.0f);
}

TEST_F(FisicaJugador, AmbasDireccionesNoMuevenYMiraALaDerecha) {
    const int inicio = empezarSinNivel(guion());
    const int ambas = inicio + 10, fin = ambas + 10;
    guion().tecla(KEY_D, inicio, ambas).tecla(KEY_A, ambas, fin).tecla(KEY_D, ambas, fin);
    guion().en(fin); // then nothing held
    jugar(fin + 1);
    const float antes = fotos[ambas].posicion.x;
    ASSERT_GT(antes, 20.0f) << "walked right first";
    EXPECT_NEAR(fotos[fin].posicion.x, antes, 1e-3);
    EXPECT_EQ(fotos[fin].direccion, 1);
    EXPECT_EQ(fotos[fin].nPantalla, 1);
}

TEST_F(FisicaJugador, LaParedIzquierdaDeLaPrimeraPagina) {
    const int inicio = empezarSinNivel(guion());
    guion().tecla(KEY_LEFT, inicio, inicio + 10);
    jugar(inicio + 11);
    for (int n = inicio + 1; n <= inicio + 10; ++n) {
        EXPECT_EQ(fotos[n].posicion.x, 0.0f) << "frame " << n;
        EXPECT_EQ(fotos[n].direccion, -1);
        EXPECT_EQ(fotos[n].nPantalla, 1);
    }
    EXPECT_EQ(salida().find("nPantalla"), std::string::npos);
}

// SPACE held throughout at 60 frames per second: a new jump in the frame after each landing.
class SaltoSostenido : public Partida {
  protected:
    static constexpr float DT_SALTO = 1.0f / 60.0f;
    static constexpr int FOTOGRAMAS = 260; // room for three jumps of 75 frames
    int inicio = 0;

    void saltarSinSoltar() {
        guion().dtPorDefecto = DT_SALTO;
        inicio = empezarSinNivel(guion());
        guion().tecla(KEY_SPACE, inicio, FOTOGRAMAS + 2);
        jugar(FOTOGRAMAS);
    }
    // Frames whose update started a jump (airborne after it, standing before it).
    int saltos() const {
        int cuenta = 0;
        for (int n = inicio; n + 1 < static_cast<int>(fotos.size()); ++n)
            if (!fotos[n].enAire && fotos[n + 1].enAire) ++cuenta;
        return cuenta;
    }
};

TEST_F(SaltoSostenido, VuelveASaltarEnElFotogramaSiguienteAlAterrizar) {
    saltarSinSoltar();
    // The first update jumps at once: up by 750 x dt.
    EXPECT_EQ(fotos[inicio + 1].posicion.y, 900.0f + (-750.0f) * DT_SALTO);
    int aterrizajes = 0;
    for (int n = inicio + 2; n + 1 < static_cast<int>(fotos.size()); ++n) {
        if (fotos[n - 1].enAire && !fotos[n].enAire) {
            ++aterrizajes;
            EXPECT_EQ(fotos[n].posicion.y, 900.0f) << "landed in the update before frame " << n;
            EXPECT_TRUE(fotos[n + 1].enAire) << "no new jump in frame " << n;
        }
    }
    EXPECT_GE(aterrizajes, 2);
    EXPECT_GE(saltos(), 3);
}

TEST_F(SaltoSostenido, NoReiniciaElSonidoDelSaltoMientrasSuena) {
    saltarSinSoltar();
    ASSERT_GE(saltos(), 3);
    EXPECT_EQ(veces(reproducir(SALTO)), 1);
}

TEST_F(SaltoSostenido, SuenaEnCadaSaltoSiElSonidoTermino) {
    alPresentar = [](int, Juego&) { terminarSonido(SALTO); };
    saltarSinSoltar();
    EXPECT_EQ(veces(reproducir(SALTO)), saltos());
}
