// The goal flag: the strict 50-unit square, what finishing a level does (and draws
// nothing), which level it opens, and what it leaves as it was.
#include <memory>

#include "data/progreso.h"
#include "gameplay/meta.h"
#include "partida.h"

using namespace falso;
using namespace partida;

namespace {
constexpr Vector2 SALIDA = {0, 900}; // where the player starts on a 1080-line screen

struct CasoBandera {
    const char* caso;
    Vector2 bandera;
    bool termina;
};
const CasoBandera CASOS_BANDERA[] = {
    {"50 a la derecha", {50, 900}, false},
    {"50 a la izquierda", {-50, 900}, false},
    {"50 arriba", {0, 850}, false},
    {"50 abajo", {0, 950}, false},
    {"49.9 a la derecha", {49.9f, 900}, true},
    {"49.9 a la izquierda", {-49.9f, 900}, true},
    {"49.9 arriba", {0, 850.1f}, true},
    {"49.9 abajo", {0, 949.9f}, true},
    {"esquina dentro", {49.9f, 949.9f}, true},
    {"x dentro, y justo fuera", {49.9f, 850}, false},
};

// The calls of the playing pass that begins in frame n, from its HideCursor on.
std::vector<std::string> pasada(int n, std::size_t cuantas) {
    const auto todas = textos(n);
    auto it = std::find(todas.begin(), todas.end(), "HideCursor()");
    if (it == todas.end()) return {};
    return std::vector<std::string>(it, it + std::min<std::size_t>(todas.end() - it, cuantas));
}

class Meta : public Partida {};
class Bandera : public Partida, public ::testing::WithParamInterface<CasoBandera> {};
} // namespace

// The test runs in the first frame of a level too: a flag by the start ends it at once.
TEST_P(Bandera, CuadradoEstrictoDe50) {
    const CasoBandera& c = GetParam();
    SCOPED_TRACE(c.caso);
    escribir(ARCHIVO_NIVEL_1, bytesNivel({}, c.bandera));
    const int inicio = empezarNivel(guion());
    jugar(inicio + 1);
    const Foto& f = fotos[inicio];
    if (c.termina) {
        const std::vector<std::string> esperado = {
            "HideCursor()", "StopSound(assets/sonidoAmbiente.mp3)", "EnableCursor()",
            "PlaySound(assets/inicio.mp3)"}; // nothing drawn: the title frame comes next
        EXPECT_EQ(pasada(inicio - 1, esperado.size()), esperado);
        EXPECT_FALSE(f.jugando);
        EXPECT_TRUE(f.enSeleccionNivel);
        EXPECT_TRUE(f.abiertos[1]) << "level 2 opened";
    } else {
        const std::vector<std::string> esperado = {
            "HideCursor()", "PlaySound(assets/sonidoAmbiente.mp3)", "BeginDrawing()"};
        EXPECT_EQ(pasada(inicio - 1, esperado.size()), esperado);
        EXPECT_TRUE(f.jugando);
        EXPECT_FALSE(f.abiertos[1]);
    }
    EXPECT_EQ(f.posicion.x, SALIDA.x);
    EXPECT_EQ(f.posicion.y, SALIDA.y);
}

INSTANTIATE_TEST_SUITE_P(Casos, Bandera, ::testing::ValuesIn(CASOS_BANDERA));

TEST_F(Meta, SoloVuelveLaPosicionLoDemasSigueComoEstaba) {
    // Page 2 at 260 units a step, then a last short step left while jumping and
    // firing lands the player's corner within 50 of the flag, mid-air.
    escribir(ARCHIVO_NIVEL_1, bytesNivel({}, {2110, 850}));
    guion().dtPorDefecto = 0.5f;
    const int inicio = empezarNivel(guion());
    const int cruce = inicio + 7;
    const int trasCruce = cruce + 9;
    guion().tecla(KEY_D, inicio, trasCruce + 1);
    const int ultimo = trasCruce + 1;
    constexpr float DT_ULTIMO = 0.05f;
    guion().tecla(KEY_A, ultimo, ultimo + 1).tecla(KEY_SPACE, ultimo, ultimo + 1);
    guion().tecla(KEY_E, ultimo, ultimo + 1).dt(DT_ULTIMO, ultimo, ultimo + 1);
    jugar(ultimo + 2);

    ASSERT_TRUE(fotos[ultimo].jugando) << "not reached before the last step";
    ASSERT_EQ(fotos[ultimo].posicion.x, 2180.0f);
    const std::vector<std::string> esperado = {
        "HideCursor()", "StopSound(assets/sonidoAmbiente.mp3)", "EnableCursor()"};
    EXPECT_EQ(pasada(ultimo, esperado.size()), esperado);

    const Foto& f = fotos[ultimo + 1]; // the title frame that follows
    EXPECT_FALSE(f.jugando);
    EXPECT_TRUE(f.enSeleccionNivel);
    EXPECT_EQ(f.posicion.x, 0.0f);
    EXPECT_EQ(f.posicion.y, 900.0f);
    EXPECT_EQ(f.nPantalla, 2);
    EXPECT_EQ(f.direccion, -1);
    EXPECT_TRUE(f.enAire);
    EXPECT_EQ(f.velocidadY, -750.0f + 1200.0f * DT_ULTIMO);
    EXPECT_TRUE(f.balaActiva);
    EXPECT_EQ(f.numBalas, 49);
    EXPECT_NEAR(f.posBala.x, 2154.0f - 100.0f / 4.8f - 50.0f, 0.01f);
    EXPECT_EQ(f.posBala.y, 950.0f);
    EXPECT_TRUE(f.abiertos[1]);
}

TEST_F(Meta, AbreElNivelSiguienteSiLoHay) {
    struct Caso {
        int nivelActual;
        bool verdes[NUM_NIVELES];
    } casos[] = {
        {1, {true, true, false, false}},
        {2, {true, false, true, false}},
        {3, {true, false, false, true}},
        {4, {true, false, false, false}},
        {NIVEL_NINGUNO, {true, false, false, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nivelActual);
        auto juego = std::make_unique<Juego>();
        juego->progreso.abiertos[0] = true;
        for (int k = 1; k < NUM_NIVELES; ++k)
            juego->progreso.abiertos[k] = false;
        juego->partida.nivelActual = c.nivelActual;
        juego->escenas.jugando = true;
        juego->partida.nivel.bandera = {500, 400};
        juego->partida.jugador.posicion = {510, 390};
        // The flag reached, the shell opens the next level.
        ASSERT_TRUE(comprobarMeta(*juego));
        desbloquearSiguiente(*juego);
        for (int k = 0; k < NUM_NIVELES; ++k)
            EXPECT_EQ(juego->progreso.abiertos[k], c.verdes[k]) << "level " << k + 1;
        EXPECT_EQ(juego->partida.jugador.posicion.x, 0.0f);
        EXPECT_EQ(juego->partida.jugador.posicion.y, 900.0f);
    }
}
