// Every shipped level can be finished: the game's own code plays levels 1 to 4 in turn from
// the level select, following each level's route of jumps, at several frame times.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"

using namespace falso;
using namespace lugares;

namespace {

// One jump of a route: from the first standing frame at or past x, either while walking
// right (D held) or from a standstill straight up (D released until the landing).
struct Salto {
    float x;
    bool quieto;
};

// The routes written beside each level's source in tools/niveles/.
const std::vector<Salto> RUTAS[NUM_NIVELES] = {
    {{1960, false}},
    {{3920, false}, {4480, false}},
    {{5820, false}, {6380, false}, {6930, false}},
    {{7720, false}, {8270, false}, {8820, false}, {9330, true}, {9330, true}},
};

// Plays by the routes: it only ever chooses the keys and the mouse of the frame at hand,
// from what the player shows when that frame is presented.
class Piloto {
  public:
    explicit Piloto(Guion& g) : guion(g) {}

    void fotograma(int n, const Juego& j) {
        Entrada& e = guion.en(n);
        e.teclas.clear();
        e.botones.clear();
        if (!j.jugando) {
            elegirNivel(n, j, e);
            return;
        }
        enPartida = true;
        const Jugador& p = j.jugador;
        const auto& ruta = RUTAS[nivel];
        if (esperandoAterrizaje) {
            if (!p.enAire)
                esperandoAterrizaje = false;
            else
                return; // a jump straight up: no key until it lands
        }
        const bool dePie = !p.enAire;
        if (siguiente < ruta.size() && dePie && p.posicion.x >= ruta[siguiente].x) {
            const Salto s = ruta[siguiente++];
            e.teclas.insert(KEY_SPACE);
            if (!s.quieto) e.teclas.insert(KEY_D);
            esperandoAterrizaje = s.quieto;
            return;
        }
        e.teclas.insert(KEY_D);
    }

    int nivel = 0;                    // 0-based level being played or about to be chosen
    int niveles = 0;                  // levels finished
    std::vector<int> fotogramasNivel; // frames each level took
    bool abiertoAlVolver[NUM_NIVELES] = {};

  private:
    void elegirNivel(int n, const Juego& j, Entrada& e) {
        if (enPartida) { // back from a flag
            enPartida = false;
            fotogramasNivel.push_back(n - inicioNivel);
            ++niveles;
            if (nivel + 1 < NUM_NIVELES)
                abiertoAlVolver[nivel + 1] = esVerde(j.colorNivel[nivel + 1]);
            ++nivel;
            siguiente = 0;
            esperandoAterrizaje = false;
        }
        if (niveles == NUM_NIVELES) {
            e.teclas.insert(KEY_P); // all done: leave from the level select
            return;
        }
        // A fresh press needs the button up in the frame before.
        const bool pulsadoAntes = guion.en(n - 1).botones.count(MOUSE_BUTTON_LEFT) != 0;
        e.raton = j.enSeleccionNivel ? BOTON_NIVEL[nivel] : SOBRE_JUGAR;
        if (!pulsadoAntes) e.botones.insert(MOUSE_BUTTON_LEFT);
        inicioNivel = n;
    }

    static bool esVerde(Color c) {
        return c.r == GREEN.r && c.g == GREEN.g && c.b == GREEN.b && c.a == GREEN.a;
    }

    Guion& guion;
    std::size_t siguiente = 0;
    bool esperandoAterrizaje = false;
    bool enPartida = false;
    int inicioNivel = 0;
};

class NivelesEnviados : public Escenario, public ::testing::WithParamInterface<float> {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        const std::filesystem::path assets = std::filesystem::path(RAIZ_PROYECTO) / "assets";
        for (int k = 0; k < NUM_NIVELES; ++k) {
            const std::string nombre = "archivonivel" + std::to_string(k) + ".dat";
            std::filesystem::copy_file(assets / nombre, carpeta / "assets" / nombre);
        }
        std::filesystem::copy_file(assets / "infoNiveles.dat", carpeta / "assets/infoNiveles.dat",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace

TEST_P(NivelesEnviados, CadaNivelSeTerminaYAbreElSiguiente) {
    const float dt = GetParam();
    guion().dtPorDefecto = dt;
    estado().limiteFotogramas = static_cast<int>(std::ceil(150.0f / dt));
    Piloto piloto(guion());
    auto juego = std::make_unique<Juego>();
    const Juego* vivo = juego.get();
    // Entry 0 is read before any frame is presented: the first press on JUGAR goes there.
    guion().en(0).raton = SOBRE_JUGAR;
    guion().en(0).botones.insert(MOUSE_BUTTON_LEFT);
    estado().alPresentar = [&](int n) { piloto.fotograma(n, *vivo); };

    try {
        EXPECT_EQ(ejecutar(std::move(juego)), 0);
    } catch (const FinGuion&) {
        FAIL() << "level " << piloto.nivel + 1 << " was not finished by its route";
    }

    EXPECT_EQ(piloto.niveles, NUM_NIVELES);
    for (int k = 1; k < NUM_NIVELES; ++k)
        EXPECT_TRUE(piloto.abiertoAlVolver[k]) << "level " << k + 1 << " did not open";
    // Every level ends at its flag, well after the first frame (no flag near the start).
    for (std::size_t k = 0; k < piloto.fotogramasNivel.size(); ++k)
        EXPECT_GT(piloto.fotogramasNivel[k] * dt, 3.0f) << "level " << k + 1;
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, 1, 1, 1));
    EXPECT_EQ(errores(), "");
}

INSTANTIATE_TEST_SUITE_P(
    TiemposDeFotograma, NivelesEnviados,
    ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f), [](const auto& info) {
        return std::to_string(static_cast<int>(std::lround(1.0f / info.param))) + "fps";
    });
