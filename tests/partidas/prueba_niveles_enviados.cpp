// Every shipped level can be finished: the game's own code plays levels 1 to 4 in turn from
// the level select, following each level's route of jumps, at several frame times; and the
// solver finds each one reachable, its route played through the game ending at the flag.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"
#include "recorrido.h"
#include "nucleo/resolutor.h"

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
    {{1960, false}, {2520, false}},
    {{3920, false}, {4480, false}, {5030, false}},
    {{5820, false}, {6380, false}, {6930, false}, {7440, true}},
    {{7700, false}, {8290, false}, {8880, false}, {9470, true}, {9470, true}, {9470, true}},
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
        if (!j.escenas.jugando) {
            elegirNivel(n, j, e);
            return;
        }
        enPartida = true;
        const Jugador& p = j.partida.jugador;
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
                abiertoAlVolver[nivel + 1] = j.progreso.abiertos[nivel + 1];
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
        e.raton = j.escenas.enSeleccionNivel ? BOTON_NIVEL[nivel] : SOBRE_JUGAR;
        if (!pulsadoAntes) e.botones.insert(MOUSE_BUTTON_LEFT);
        inicioNivel = n;
    }

    Guion& guion;
    std::size_t siguiente = 0;
    bool esperandoAterrizaje = false;
    bool enPartida = false;
    int inicioNivel = 0;
};

std::filesystem::path archivoNivel(int k) {
    return std::filesystem::path(RAIZ_PROYECTO) / "assets" /
           ("archivonivel" + std::to_string(k) + ".dat");
}

class NivelesEnviados : public Escenario, public ::testing::WithParamInterface<float> {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        const std::filesystem::path assets = std::filesystem::path(RAIZ_PROYECTO) / "assets";
        for (int k = 0; k < NUM_NIVELES; ++k) {
            std::filesystem::copy_file(archivoNivel(k),
                                       carpeta / "assets" / archivoNivel(k).filename());
        }
        // Removed first: the Windows C++ library's overwriting copy refuses an existing file.
        std::filesystem::remove(carpeta / "assets/infoNiveles.dat");
        std::filesystem::copy_file(assets / "infoNiveles.dat", carpeta / "assets/infoNiveles.dat");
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

namespace {

// A level file's platforms and flag, as the game reads them.
Nivel leerBytesNivel(const std::vector<std::uint8_t>& bytes) {
    Nivel nivel;
    std::int32_t cuenta = 0;
    std::memcpy(&cuenta, bytes.data(), sizeof cuenta);
    const std::uint8_t* punto = bytes.data() + sizeof cuenta;
    for (std::int32_t i = 0; i <= cuenta; ++i, punto += sizeof(Punto)) {
        Punto p;
        std::memcpy(&p, punto, sizeof p);
        (i < cuenta ? nivel.plataformas.emplace_back() : nivel.bandera) = p;
    }
    return nivel;
}

// A monitor and where the reference frame sits in it.
struct Monitor {
    const char* nombre;
    int ancho, alto;
    Rectangle destino;
};
const Monitor MONITORES[] = {
    {"1920x1080", 1920, 1080, {0, 0, 1920, 1080}},  {"1280x720", 1280, 720, {0, 0, 1280, 720}},
    {"1366x768", 1366, 768, {0, 0, 1365, 768}},     {"2560x1440", 2560, 1440, {0, 0, 2560, 1440}},
    {"3840x2160", 3840, 2160, {0, 0, 3840, 2160}},  {"2560x1080", 2560, 1080, {320, 0, 1920, 1080}},
    {"1280x1024", 1280, 1024, {0, 152, 1280, 720}},
};

class RutasDelResolutor : public EscenarioRecorrido,
                          public ::testing::WithParamInterface<std::tuple<int, Monitor>> {};

} // namespace

// The solver's route of each shipped level, played from the level select on each monitor,
// reaches the flag in exactly the frames it says, through the same states as on 1920 x 1080.
TEST_P(RutasDelResolutor, LaRutaHalladaLlegaALaBandera) {
    const int k = std::get<0>(GetParam());
    const Monitor m = std::get<1>(GetParam());
    const std::vector<std::uint8_t> bytes = leer(archivoNivel(k).string());
    ASSERT_GT(bytes.size(), 12u);
    const Nivel nivel = leerBytesNivel(bytes);
    const Solucion s = resolverNivel(nivel.plataformas, nivel.bandera);
    ASSERT_EQ(s.veredicto, Veredicto::Alcanzable) << "level " << k + 1;
    EXPECT_EQ(s.fotogramas, static_cast<int>(s.entradas.size()));

    escribir("assets/archivonivel" + std::to_string(k) + ".dat", bytes);
    const Recorrido referencia = recorrer(k + 1, s.entradas);
    EXPECT_TRUE(referencia.terminoEnLaMeta)
        << "level " << k + 1 << ": " << referencia.instantes.size() << " frames played of "
        << s.fotogramas;
    EXPECT_EQ(errores(), "");
    if (m.ancho == 1920 && m.alto == 1080) return;

    reiniciar();
    estado().anchoMonitor = m.ancho;
    estado().altoMonitor = m.alto;
    destino = m.destino;
    const Recorrido r = recorrer(k + 1, s.entradas);
    EXPECT_TRUE(r.terminoEnLaMeta) << "level " << k + 1 << " on " << m.nombre;
    ASSERT_EQ(r.instantes.size(), referencia.instantes.size()) << m.nombre;
    for (std::size_t n = 0; n < r.instantes.size(); ++n) {
        const Instante &a = r.instantes[n], &b = referencia.instantes[n];
        ASSERT_TRUE(a.posicion.x == b.posicion.x && a.posicion.y == b.posicion.y &&
                    a.velocidadY == b.velocidadY && a.nPantalla == b.nPantalla &&
                    a.enAire == b.enAire && a.enSuelo == b.enSuelo)
            << m.nombre << ", level " << k + 1 << ", frame " << n << ": (" << a.posicion.x << ", "
            << a.posicion.y << ") page " << a.nPantalla << " against (" << b.posicion.x << ", "
            << b.posicion.y << ") page " << b.nPantalla;
    }
}

INSTANTIATE_TEST_SUITE_P(Niveles, RutasDelResolutor,
                         ::testing::Combine(::testing::Range(0, NUM_NIVELES),
                                            ::testing::ValuesIn(MONITORES)),
                         [](const auto& info) {
                             return "nivel" + std::to_string(std::get<0>(info.param) + 1) + "_" +
                                    std::get<1>(info.param).nombre;
                         });
