// The solver's route drawn over the level: a dot every fourth frame on the player's centre,
// only on the page in view, replaced when the solver answers for a changed level, and none
// when there is no way to the flag.
#include <set>
#include <utility>

#include "editando.h"

namespace falso {
namespace {

// A walk along the floor to the flag, 10 units a frame; no way to a flag above y 500.
Hallazgo rutaPorElSuelo(const Nivel& nivel, const std::atomic<bool>&) {
    if (nivel.bandera.y < 500.0f) return Alcance::Inalcanzable;
    std::vector<Vector2> ruta;
    for (float x = 0; x <= nivel.bandera.x; x += 10)
        ruta.push_back({x, LIMITE_SUELO});
    return {Alcance::Alcanzable, ruta};
}

using Centros = std::set<std::pair<int, int>>;

class RutaDibujada : public Editando {
  protected:
    // The centres of the route's dots drawn in frame n.
    Centros puntosEn(int n) {
        Centros c;
        for (const Llamada& l : estado().llamadas) {
            if (l.fotograma != n || l.nombre != "DrawCircleV") continue;
            int x = 0, y = 0;
            float radio = 0;
            EXPECT_EQ(std::sscanf(l.argumentos.c_str(), "(%d, %d), %f", &x, &y, &radio), 3)
                << l.argumentos;
            EXPECT_EQ(radio, 6.0f);
            c.insert({x, y});
        }
        return c;
    }
    // The dots expected of a floor walk to a flag at x `hasta`, between two level x.
    static Centros paseo(int hasta, int desde, int limite) {
        Centros c;
        for (int x = 0; x <= hasta; x += 40)
            if (x + 50 + 6 >= desde && x + 50 - 6 <= limite) c.insert({x + 50, 950});
        return c;
    }
};

TEST_F(RutaDibujada, PuntosPaginaAPaginaHastaLaBandera) {
    abrir("nuevo.dat", rutaPorElSuelo); // the new level's flag: x 2880, page 2
    esperarVeredictoEn(3);
    guion().tecla(KEY_PAGE_DOWN, 6, 7);
    correrHasta(10);
    EXPECT_EQ(puntosEn(3), paseo(2880, 0, 1920));
    ASSERT_EQ(editor->desplazamiento, 1920.0f);
    const Centros pagina2 = puntosEn(8);
    EXPECT_EQ(pagina2, paseo(2880, 1920, 3840));
    EXPECT_EQ(pagina2.count({2930, 950}), 1u); // the last frame, at the flag
}

TEST_F(RutaDibujada, CambiaCuandoElResolutorContestaYNoHayPuntosSinCamino) {
    abrir("nuevo.dat", rutaPorElSuelo);
    esperarVeredictoEn(3);
    // Shift+click: the flag to x 1000 on the floor, then up in the air out of reach.
    guion().tecla(KEY_LEFT_SHIFT, 5, 8).clic(pantalla({1000, 900}), 6);
    esperarVeredictoEn(10);
    guion().tecla(KEY_LEFT_SHIFT, 12, 15).clic(pantalla({1000, 200}), 13);
    esperarVeredictoEn(17);
    correrHasta(19);
    EXPECT_EQ(puntosEn(3), paseo(2880, 0, 1920));
    EXPECT_EQ(puntosEn(10), paseo(1000, 0, 1920));
    EXPECT_EQ(editor->verificador.estado(), Alcance::Inalcanzable);
    EXPECT_EQ(puntosEn(17), Centros{});
}

} // namespace
} // namespace falso
