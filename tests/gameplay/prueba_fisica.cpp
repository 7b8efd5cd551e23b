// The one movement step, kept as the guard: random input records played through the whole game
// and through the level solver's player of a route go through exactly the same states, bit for
// bit, across platforms, jumps, both page crossings and both keys held at once.
#include <bit>
#include <random>
#include <vector>

#include "nucleo/fisica.h"
#include "nucleo/resolutor.h"
#include "recorrido.h"

using namespace falso;

namespace {

// Three pages of platforms, some stacked, some at a page edge; the flag far out of reach.
const std::vector<Vector2> PLATAFORMAS = {
    {300, 820}, {650, 680}, {1800, 800}, {1700, 640}, {2100, 820}, {3700, 760}, {3900, 600},
};
constexpr Vector2 LEJOS = {100000, -5000};

bool iguales(const Instante& i, const EstadoPartida& e) {
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    return bits(i.posicion.x) == bits(e.cuerpo.posicion.x) &&
           bits(i.posicion.y) == bits(e.cuerpo.posicion.y) &&
           bits(i.velocidadY) == bits(e.cuerpo.velocidadY) && i.enAire == e.cuerpo.enAire &&
           i.enSuelo == e.cuerpo.enSuelo && i.nPantalla == e.nPantalla;
}

// Over to page 2 and back to page 1, then keys held for a while each, mostly walking right.
std::vector<std::uint8_t> teclasAlAzar(unsigned semilla, int fotogramas) {
    std::vector<std::uint8_t> v(225, ENTRADA_DERECHA);
    v.insert(v.end(), 30, ENTRADA_IZQUIERDA);
    std::mt19937 azar(semilla);
    const std::uint8_t opciones[] = {ENTRADA_DERECHA,
                                     ENTRADA_DERECHA,
                                     ENTRADA_DERECHA | ENTRADA_SALTO,
                                     ENTRADA_IZQUIERDA,
                                     ENTRADA_IZQUIERDA | ENTRADA_SALTO,
                                     0,
                                     ENTRADA_SALTO,
                                     ENTRADA_IZQUIERDA | ENTRADA_DERECHA};
    while (static_cast<int>(v.size()) < fotogramas) {
        const std::uint8_t t = opciones[azar() % std::size(opciones)];
        v.insert(v.end(), 1 + azar() % 40, t);
    }
    v.resize(fotogramas);
    return v;
}

class FisicaPura : public EscenarioRecorrido {};

TEST_F(FisicaPura, ElFotogramaDelJuegoYElPasoPuroVanALaPar) {
    for (unsigned semilla : {1u, 2u, 3u}) {
        SCOPED_TRACE(semilla);
        TearDown();
        SetUp();
        escribir("assets/archivonivel0.dat", bytesNivel(PLATAFORMAS, LEJOS));
        const std::vector<std::uint8_t> teclas = teclasAlAzar(semilla, 900);
        const Recorrido r = recorrer(1, teclas);
        ASSERT_EQ(r.instantes.size(), teclas.size() + 1);

        // The solver's own player of a route: the states after each frame.
        std::vector<Punto> puntos;
        for (Vector2 p : PLATAFORMAS)
            puntos.push_back(aPunto(p));
        const std::vector<EstadoPartida> estados = estadosDeRuta(puntos, teclas);
        ASSERT_EQ(estados.size(), teclas.size());
        int paginaMayor = 1, cambiosDePagina = 0, saltos = 0;
        for (std::size_t k = 0; k <= teclas.size(); ++k) {
            const EstadoPartida e = k == 0 ? EstadoPartida{} : estados[k - 1];
            ASSERT_TRUE(iguales(r.instantes[k], e))
                << "frame " << k << ": game (" << r.instantes[k].posicion.x << ", "
                << r.instantes[k].posicion.y << ") page " << r.instantes[k].nPantalla
                << ", solver (" << e.cuerpo.posicion.x << ", " << e.cuerpo.posicion.y << ") page "
                << e.nPantalla;
            if (k == teclas.size()) break;
            saltos += (teclas[k] & ENTRADA_SALTO) && !e.cuerpo.enAire;
            cambiosDePagina += estados[k].nPantalla != e.nPantalla;
            paginaMayor = std::max(paginaMayor, estados[k].nPantalla);
        }
        // The run went where it matters: jumps, and pages left both ways.
        EXPECT_GT(saltos, 0);
        EXPECT_GT(cambiosDePagina, 1);
        EXPECT_GE(paginaMayor, 2);
    }
}

} // namespace
