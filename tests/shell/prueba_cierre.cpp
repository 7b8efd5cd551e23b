// Close requests (the window's close, SIGTERM, SIGHUP) in every scene end the game as SALIR
// does: progress saved, everything released, status 0, right after the frame they came in.
#include <csignal>
#include <functional>
#include <string>

#include "base/juego.h"
#include "escenario.h"

using namespace falso;

namespace {
constexpr const char* PROGRESO = "assets/infoNiveles.dat";
constexpr Vector2 JUGAR = {960, 540};
constexpr Vector2 NIVEL_1 = {475, 555};
constexpr Vector2 VOLUMEN = {960, 457}; // pause entries on a 1920 x 1080 screen
constexpr Vector2 TECLAS = {960, 622};

// The scene the flags show.
std::string escena(const Juego& j) {
    if (j.escenas.enPausa)
        return j.menus.panelTeclasAbierto    ? "teclas"
               : j.menus.panelVolumenAbierto ? "volumen"
                                             : "menu";
    if (j.escenas.jugando) return "partida";
    return j.escenas.enSeleccionNivel ? "seleccion" : "titulo";
}

struct EscenaDelCaso {
    const char* nombre;
    std::function<void(Guion&)> llegar;
    int fotograma; // the request comes right after this frame is presented
};

const EscenaDelCaso ESCENAS[] = {
    {"titulo", [](Guion&) {}, 2},
    {"seleccion", [](Guion& g) { g.clic(JUGAR, 0); }, 3},
    {"partida", [](Guion& g) { g.clic(JUGAR, 0).clic(NIVEL_1, 2); }, 5},
    {"menu", [](Guion& g) { g.tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 1, 2); }, 4},
    {"volumen", [](Guion& g) { g.tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 1, 2).clic(VOLUMEN, 3); },
     5},
    {"teclas", [](Guion& g) { g.tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 1, 2).clic(TECLAS, 3); },
     5},
};

enum class Peticion { Ventana, Sigterm, Sighup };

std::string
nombreDelCaso(const ::testing::TestParamInfo<std::tuple<EscenaDelCaso, Peticion>>& info) {
    static const char* const PETICIONES[] = {"Ventana", "Sigterm", "Sighup"};
    return std::string(std::get<0>(info.param).nombre) + "_" +
           PETICIONES[static_cast<int>(std::get<1>(info.param))];
}

class Cierre : public Escenario,
               public ::testing::WithParamInterface<std::tuple<EscenaDelCaso, Peticion>> {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        // Level 1 out of reach; progress entries other than 1 are written back as -1, so the
        // saved bytes differ from these.
        escribir("assets/archivonivel0.dat", bytesNivel({{300, 700}}, {5000, 900}));
        escribir(PROGRESO, bytesProgreso(1, 0, 2, 255));
    }
};
} // namespace

TEST_P(Cierre, TerminaComoSalirTrasElFotogramaEnQueLlega) {
    const EscenaDelCaso& e = std::get<0>(GetParam());
    const Peticion peticion = std::get<1>(GetParam());
    e.llegar(guion());
    if (peticion == Peticion::Ventana) guion().cerrar(e.fotograma);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    std::string vista;
    estado().alPresentar = [&](int n) {
        if (n != e.fotograma) return;
        vista = escena(*juego);
        if (peticion == Peticion::Sigterm) std::raise(SIGTERM);
        if (peticion == Peticion::Sighup) std::raise(SIGHUP);
    };
    estado().limiteFotogramas = e.fotograma + 20;
    ASSERT_EQ(ejecutar(std::move(propio)), 0) << errores();
    EXPECT_EQ(vista, e.nombre) << "the request came in another scene";
    EXPECT_EQ(estado().fotogramas, e.fotograma) << "frames went on after the request";
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, -1, -1, -1)) << "progress not saved";
    EXPECT_EQ(contar("CloseWindow"), 1);
    EXPECT_EQ(contar("CloseAudioDevice"), 1);
    EXPECT_EQ(errores(), "");
}

INSTANTIATE_TEST_SUITE_P(Escenas, Cierre,
                         ::testing::Combine(::testing::ValuesIn(ESCENAS),
                                            ::testing::Values(Peticion::Ventana, Peticion::Sigterm,
                                                              Peticion::Sighup)),
                         nombreDelCaso);

using CierreSolo = Cierre;

// A close request while the wipe presents its own frames, inside one playing frame, is not lost
// when the next one comes: the game ends once that playing frame is over.
TEST_F(CierreSolo, UnCierreDuranteLaCortinillaNoSePierde) {
    escribir("assets/archivonivel0.dat", bytesNivel({}, {5000, 900}));
    guion().dtPorDefecto = 0.5f; // 260 units a step: the 8th crosses into page 2
    guion().clic(JUGAR, 0).clic(NIVEL_1, 2).tecla(KEY_D, 3, 40);
    int primeraCortinilla = -1;
    estado().alAnotar = [&](const Llamada& l) {
        if (l.nombre == "DrawTriangle" && primeraCortinilla < 0) primeraCortinilla = l.fotograma;
    };
    estado().alPresentar = [&](int n) {
        // The close comes with the wipe's second frame only.
        if (primeraCortinilla >= 0 && n == primeraCortinilla + 2) guion().cerrar(n);
    };
    estado().limiteFotogramas = 60;
    ASSERT_EQ(ejecutar(), 0) << errores();
    ASSERT_GE(primeraCortinilla, 0) << "no wipe";
    EXPECT_EQ(contar("DrawTriangle"), 36) << "the wipe runs to its end";
    EXPECT_EQ(estado().fotogramas, primeraCortinilla + 8) << "frames went on after the wipe";
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, -1, -1, -1)) << "progress not saved";
    EXPECT_EQ(contar("CloseWindow"), 1);
}

// The signals wait only while the game runs: afterwards the process's mask is as it was.
TEST_F(CierreSolo, LasSenalesVuelvenASuEstadoAlTerminar) {
    guion().cerrar(1);
    ASSERT_EQ(ejecutar(), 0);
    sigset_t ahora;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &ahora), 0);
    EXPECT_FALSE(sigismember(&ahora, SIGTERM));
    EXPECT_FALSE(sigismember(&ahora, SIGHUP));
}

// ESC is the pause key, not raylib's exit key: held on every scene it never ends the game.
TEST_F(CierreSolo, EscNoEsUnaPeticionDeCierre) {
    guion().tecla(KEY_ESCAPE, 0, 1).clic(JUGAR, 1).tecla(KEY_ESCAPE, 3, 4).clic(NIVEL_1, 5);
    guion().tecla(KEY_ESCAPE, 7, 8).tecla(KEY_ESCAPE, 9, 10);
    correrHasta(14);
    EXPECT_EQ(contar("CloseWindow"), 0);
    EXPECT_EQ(contar("PauseSound"), 1) << "ESC in play pauses";
}
