// The clock's files: the time's text, the bests, pars and settings files read back and refused
// when damaged (each refusal naming the file), and the game meeting a damaged settings or bests
// file (one line on standard error, never the end of the game, the progress file untouched),
// T remembered, what the level select shows with the clock on, and when the times are read: the
// title shows none, so its first frame is presented before them.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "base/juego.h"
#include "data/calculo_pares.h"
#include "escenario.h"
#include "lugares.h"
#include "nucleo/ajustes.h"
#include "nucleo/mejores.h"
#include "nucleo/pares.h"
#include "nucleo/repeticion.h"
#include "nucleo/tiempo.h"

using namespace falso;

namespace {
constexpr const char* PROGRESO = "assets/infoNiveles.dat";
constexpr const char* AJUSTES = "config/plataformas/ajustes.txt";
const std::string MEJORES = archivoMejores(PROGRESO);

std::vector<std::uint8_t> bytesDe(const std::string& texto) {
    return {texto.begin(), texto.end()};
}

bool dibujado(const std::string& llamada) {
    for (const std::string& t : textos())
        if (t == llamada) return true;
    return false;
}
} // namespace

TEST(TextoTiempo, MinutosSegundosYMilesimas) {
    const struct {
        double segundos;
        const char* texto;
    } casos[] = {
        {0, "0:00.000"},       {7.25, "0:07.250"},         {59.9994, "0:59.999"},
        {59.9996, "1:00.000"}, {61.0004, "1:01.000"},      {725.004, "12:05.004"},
        {-3, "0:00.000"},      {std::nan(""), "0:00.000"}, {0.0199999995, "0:00.020"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textoTiempo(c.segundos), c.texto) << c.segundos;
}

TEST(TextoTiempo, ElParSumaLosFotogramasDelResolutorComoElReloj) {
    Repeticion r;
    r.fotogramas.assign(348, {ENTRADA_DERECHA, 1.0f / FPS_RESOLUTOR});
    EXPECT_EQ(tiempoFotogramasResolutor(348), tiempoRepeticion(r));
    EXPECT_EQ(textoTiempo(tiempoFotogramasResolutor(348)), "0:05.800");
    EXPECT_EQ(tiempoFotogramasResolutor(0), 0.0);
}

TEST(ArchivoMejores, SeLeeComoSeEscribioYLosNombresVanConElProgreso) {
    Mejores m;
    m.niveles[1] = {true, 0xDEADBEEF, 12.5};
    m.niveles[3] = {true, 7, 0.001};
    const auto bytes = codificarMejores(m);
    EXPECT_EQ(bytes.size(), BYTES_MEJORES);
    const Mejores leido = decodificarMejores(bytes, "m");
    for (int k = 0; k < NUM_NIVELES; ++k) {
        EXPECT_EQ(leido.niveles[k].hay, m.niveles[k].hay);
        EXPECT_EQ(leido.niveles[k].sumaNivel, m.niveles[k].sumaNivel);
        EXPECT_EQ(leido.niveles[k].segundos, m.niveles[k].segundos);
    }
    EXPECT_NE(marcaVigente(leido, 2, 0xDEADBEEF), nullptr);
    EXPECT_EQ(marcaVigente(leido, 2, 0xDEADBEEE), nullptr) << "the level file changed since";
    EXPECT_EQ(marcaVigente(leido, 1, 0), nullptr);
    EXPECT_EQ(marcaVigente(leido, 5, 7), nullptr);
    EXPECT_EQ(archivoMejores("assets/infoNiveles.dat"), "assets/infoNiveles.mejores");
    EXPECT_EQ(archivoMejorRepeticion("progreso/cuevas-00ff.dat", 3),
              "progreso/cuevas-00ff.mejor3.rep");
}

TEST(ArchivoMejores, LosDanadosSeRechazanDiciendoPorQue) {
    Mejores m;
    m.niveles[0] = {true, 1, 3.0};
    const auto buenos = codificarMejores(m);
    auto cambiar = [&](std::size_t byte, std::uint8_t valor) {
        auto b = buenos;
        b[byte] = valor;
        return b;
    };
    auto conSegundos = [&](double s) {
        auto b = buenos;
        std::memcpy(&b[16], &s, sizeof s);
        return b;
    };
    auto corto = buenos;
    corto.pop_back();
    auto largo = buenos;
    largo.push_back(0);
    const struct {
        const char* caso;
        std::vector<std::uint8_t> bytes;
        const char* motivo;
    } casos[] = {
        {"vacío", {}, "no empieza por PMEJ"},
        {"otra magia", cambiar(0, 'X'), "no empieza por PMEJ"},
        {"corto", corto, "tiene 71 bytes y no 72"},
        {"largo", largo, "tiene 73 bytes y no 72"},
        {"otra versión", cambiar(4, 2), "es de la versión 2 del formato"},
        {"reservado", cambiar(7, 1), "bytes 6 y 7 reservados distintos de 0"},
        {"marca desconocida", cambiar(8, 2), "nivel 1: marca desconocida"},
        {"sin tiempo con datos", cambiar(8 + 16 + 4, 1), "nivel 2: sin tiempo pero con datos"},
        {"negativo", conSegundos(-1), "nivel 1: tiempo imposible"},
        {"infinito", conSegundos(std::numeric_limits<double>::infinity()),
         "nivel 1: tiempo imposible"},
        {"NaN", conSegundos(std::nan("")), "nivel 1: tiempo imposible"},
        {"más de un día", conSegundos(86400.5), "nivel 1: tiempo imposible"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            decodificarMejores(c.bytes, "m.mejores");
            ADD_FAILURE() << "accepted";
        } catch (const ErrorMejores& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Los mejores tiempos \u00abm.mejores\u00bb est\u00e1n "
                                  "da\u00f1ados: ") +
                          c.motivo);
        }
    }
}

TEST(ArchivoPares, SeLeeComoSeEscribioYLosDanadosSeRechazan) {
    const Pares p = {{0x0000abcd, 348}, {0xffffffff, SIN_PAR}};
    EXPECT_EQ(codificarPares(p), "0000abcd 348\nffffffff -1\n");
    EXPECT_EQ(decodificarPares(codificarPares(p), "p"), p);
    EXPECT_TRUE(decodificarPares("", "p").empty());
    const struct {
        const char* texto;
        const char* motivo;
    } malos[] = {
        {"0000abcd 348", "cortados en la línea 1"},
        {"0000abcd 348\n0000abcd 349\n", "dañados en la línea 2"},
        {"abcd 348\n", "dañados en la línea 1"},
        {"0000abcg 348\n", "dañados en la línea 1"},
        {"0000abcd -2\n", "dañados en la línea 1"},
        {"0000abcd 7201\n", "dañados en la línea 1"},
        {"0000abcd  348\n", "dañados en la línea 1"},
        {"-000abcd 348\n", "dañados en la línea 1"},
        {"\n", "dañados en la línea 1"},
    };
    for (const auto& m : malos) {
        SCOPED_TRACE(m.texto);
        try {
            decodificarPares(m.texto, "p.txt");
            ADD_FAILURE() << "accepted";
        } catch (const ErrorPares& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Los pares \u00abp.txt\u00bb est\u00e1n ") + m.motivo);
        }
    }
}

TEST(ArchivoAjustes, ElRelojSeLeeYLoDanadoSeRechaza) {
    const struct {
        const char* texto;
        bool reloj;
    } buenos[] = {
        {"", false},
        {"reloj 1\n", true},
        {"reloj 0\n", false},
        {"reloj 1", true},
        {"otra cosa\nreloj 1\n", true},
        {"\nreloj 1\n\n", true},
    };
    for (const auto& b : buenos)
        EXPECT_EQ(decodificarAjustes(b.texto, "a").reloj, b.reloj) << b.texto;
    EXPECT_TRUE(decodificarAjustes(codificarAjustes({.reloj = true, .controles = {}}), "a").reloj);
    EXPECT_FALSE(
        decodificarAjustes(codificarAjustes({.reloj = false, .controles = {}}), "a").reloj);
    const struct {
        const char* texto;
        const char* motivo;
    } malos[] = {
        {"reloj 2\n", "línea 1: reloj es 0 o 1"},
        {"reloj\n", "línea 1: se espera «clave valor»"},
        {"reloj \n", "línea 1: se espera «clave valor»"},
        {" 1\n", "línea 1: se espera «clave valor»"},
        {"x y\nreloj sí\n", "línea 2: reloj es 0 o 1"},
    };
    for (const auto& m : malos) {
        SCOPED_TRACE(m.texto);
        try {
            decodificarAjustes(m.texto, "a.txt");
            ADD_FAILURE() << "accepted";
        } catch (const ErrorAjustes& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Los ajustes \u00aba.txt\u00bb est\u00e1n da\u00f1ados en la ") +
                          m.motivo);
        }
    }
}

class Tiempos : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        escribir("assets/archivonivel0.dat", bytesNivel({}, {300, 900}));
    }
    void ajustes(const std::string& texto) {
        std::filesystem::create_directories("config/plataformas");
        escribir(AJUSTES, bytesDe(texto));
    }
};

TEST_F(Tiempos, UnosAjustesDanadosSeDicenEnUnaLineaYElJuegoSigueSinReloj) {
    ajustes("reloj quizás\n");
    correrHasta(5);
    EXPECT_EQ(errores(), "Los ajustes \u00ab" + (carpeta / AJUSTES).string() +
                             "\u00bb est\u00e1n da\u00f1ados en la l\u00ednea 1: reloj es 0 o 1\n");
    EXPECT_FALSE(dibujado("DrawText(\"Reloj activado (T)\", 40, 40, 30, WHITE)"));
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj quizás\n")) << "left as it was until T";
}

TEST_F(Tiempos, UnosAjustesQueNoSePuedenLeerSeDicenYSeIgnoran) {
    std::filesystem::create_directories(AJUSTES); // a folder where the file should be
    correrHasta(3);
    const std::string e = errores();
    EXPECT_EQ(
        e.rfind("No se pueden leer los ajustes \u00ab" + (carpeta / AJUSTES).string() + "\u00bb",
                0),
        0u)
        << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << "one line: " << e;
}

TEST_F(Tiempos, TEnLaPortadaEnciendeElRelojYSeRecuerda) {
    guion().tecla(KEY_T, 2, 3);
    correrHasta(5);
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 1\n"));
    const auto antes = textos(1);
    const auto despues = textos(3);
    const std::string aviso = "DrawText(\"Reloj activado (T)\", 40, 40, 30, WHITE)";
    EXPECT_EQ(std::count(antes.begin(), antes.end(), aviso), 0);
    EXPECT_EQ(std::count(despues.begin(), despues.end(), aviso), 1);
    EXPECT_EQ(errores(), "");

    // The next start remembers it, and T again turns it off.
    TearDown();
    SetUp();
    ajustes("reloj 1\n");
    guion().tecla(KEY_T, 2, 3);
    correrHasta(5);
    const auto primero = textos(0);
    EXPECT_EQ(std::count(primero.begin(), primero.end(), aviso), 1);
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 0\n"));
}

TEST_F(Tiempos, TEnPartidaTambienLoCambia) {
    // Play from frame 2 (ENTER); T pressed in the frame presented as 4.
    guion().tecla(KEY_ENTER, 1, 2).tecla(KEY_T, 4, 5);
    correrHasta(8);
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 1\n"));
    auto relojEn = [](int fotograma) {
        for (const std::string& t : textos(fotograma))
            if (t.starts_with("DrawText(\"0:00.0") && t.ends_with(", 30, 30, 40, BLACK)")) return t;
        return std::string();
    };
    // textos(n): what is drawn while n frames are presented, that is the frame presented next.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(relojEn(n), "") << "frame " << n + 1;
    // Frame 5 shows the steps of frames 2 to 4, at 1/240 s each.
    EXPECT_EQ(relojEn(4), "DrawText(\"0:00.013\", 30, 30, 40, BLACK)");
}

// T turns the clock over once a frame, whichever scenes run in it. At the flag the playing
// update and the title's both read the press; after the page wipe, T pressed in its last frame
// is read once where it used to be read twice (after that frame, and again by the step the
// wipe had held back), which turned the clock on and straight off again.
struct CasoT {
    const char* nombre;
    Vector2 puesto; // where the player is put once frame 3, the first playing frame, is shown
    bool derecha;   // D held for the step that follows it
    int entradaT;
};
class TUnaVez : public Tiempos, public ::testing::WithParamInterface<CasoT> {};

TEST_P(TUnaVez, CadaFotogramaLoCambiaUnaSolaVez) {
    const CasoT c = GetParam();
    guion().clic(lugares::SOBRE_JUGAR, 0).clic(lugares::BOTON_NIVEL[0], 2);
    if (c.derecha) guion().tecla(KEY_D, 3, 4);
    guion().tecla(KEY_T, c.entradaT, c.entradaT + 1);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    estado().alPresentar = [&](int n) {
        if (n == 3) juego->partida.jugador.posicion = c.puesto;
    };
    correrHasta(c.entradaT + 3, std::move(propio));
    EXPECT_EQ(leer(AJUSTES), bytesDe("reloj 1\n"));
}
INSTANTIATE_TEST_SUITE_P(
    Tiempos, TUnaVez,
    ::testing::Values(CasoT{"EnElPasoQueLlegaALaBandera", {300, 900}, false, 3},
                      CasoT{"EnElUltimoFotogramaDelBarrido", {1930, 900}, true, 11}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Tiempos, UnArchivoDeMejoresDanadoSeApartaSinTocarElProgreso) {
    ajustes("reloj 1\n");
    escribir(MEJORES, bytesDe("basura"));
    const auto progreso = leer(PROGRESO);
    correrHasta(5);
    EXPECT_EQ(errores(), "Los mejores tiempos \u00abassets/infoNiveles.mejores\u00bb est\u00e1n "
                         "da\u00f1ados: no empieza por PMEJ; queda aparte como "
                         "\u00abassets/infoNiveles.mejores.danado\u00bb\n");
    EXPECT_FALSE(existe(MEJORES));
    EXPECT_EQ(leer(MEJORES + ".danado"), bytesDe("basura"));
    EXPECT_EQ(leer(PROGRESO), progreso);
}

TEST_F(Tiempos, LaSeleccionMuestraElMejorYElParBajoCadaNivelAbierto) {
    ajustes("reloj 1\n");
    escribir(PROGRESO, bytesProgreso(1, 1, 1, -1));
    escribir("assets/archivonivel1.dat", bytesNivel({}, {600, 900}));
    // Level 3's flag is far enough for its search to last well past the first frames (about a
    // third of a second here), so its par is seen pending; level 2's may already be done.
    escribir("assets/archivonivel2.dat", bytesNivel({}, {10000, 900}));
    Mejores m;
    m.niveles[0] = {true, sumaArchivo("assets/archivonivel0.dat"), 4.5};
    escribirMejores(MEJORES, m);
    // Level 1's par is shipped; levels 2 and 3 are worked out by the solver's thread.
    const std::uint32_t suma1 = sumaArchivo("assets/archivonivel0.dat");
    escribirPares(ARCHIVO_PARES_ENVIADOS, {{suma1, 60}});
    guion().clic(lugares::SOBRE_JUGAR, 0);
    auto juego = std::make_unique<Juego>();
    Juego* vivo = juego.get();
    estado().alPresentar = [vivo](int n) {
        if (n == 3 && vivo->tiempos.calculoPares) vivo->tiempos.calculoPares->esperar();
    };
    correrHasta(6, std::move(juego));
    estado().alPresentar = nullptr;
    EXPECT_TRUE(dibujado("DrawText(\"mejor 0:04.500\", 405, 645, 20, BLACK)"));
    EXPECT_TRUE(dibujado("DrawText(\"par 0:01.000\", 415, 671, 20, BLACK)"));
    EXPECT_TRUE(dibujado("DrawText(\"sin tiempo\", 665, 645, 20, BLACK)"));
    EXPECT_TRUE(dibujado("DrawText(\"par ...\", 920, 671, 20, BLACK)")) << "while it is worked out";
    const Pares propios = leerPares("progreso/pares.txt");
    ASSERT_EQ(propios.size(), 2u);
    // Each par as the solver worked it out, under its square once it is known.
    const int fotogramas = propios.at(sumaArchivo("assets/archivonivel1.dat"));
    EXPECT_TRUE(dibujado("DrawText(\"par " + textoTiempo(tiempoFotogramasResolutor(fotogramas)) +
                         "\", 655, 671, 20, BLACK)"));
    const int lejos = propios.at(sumaArchivo("assets/archivonivel2.dat"));
    EXPECT_TRUE(dibujado("DrawText(\"par " + textoTiempo(tiempoFotogramasResolutor(lejos)) +
                         "\", 895, 671, 20, BLACK)"));
    EXPECT_EQ(errores(), "");
}

// The title shows no best and no par: with the clock on, its first frame is presented before
// the bests file is read (here a damaged one, set aside when it is) and before the solver's
// thread starts on a level with no par; both happen before the second frame is drawn. A
// replay's run needs the bests for its ghost from its first frame, so it reads them first.
struct CasoArranque {
    const char* nombre;
    bool repeticion;
    bool leidosAlPrimerFotograma;
};
class TiemposAlArrancar : public Tiempos, public ::testing::WithParamInterface<CasoArranque> {};

TEST_P(TiemposAlArrancar, LaPortadaSePresentaAntesDeLeerlos) {
    const CasoArranque c = GetParam();
    ajustes("reloj 1\n");
    escribir(MEJORES, bytesDe("basura"));
    auto juego = std::make_unique<Juego>();
    if (c.repeticion) {
        Repeticion r;
        r.nivel = 1;
        r.sumaNivel = sumaArchivo("assets/archivonivel0.dat");
        r.fotogramas.assign(20, {ENTRADA_DERECHA, 1.0f / 60.0f});
        escribirRepeticion("r.rep", r);
        juego->repeticiones.archivoRepeticion = "r.rep";
    }
    Juego* vivo = juego.get();
    struct Visto {
        bool apartado;
        bool aviso;
        bool resolutor;
    };
    std::vector<Visto> vistos; // as each frame is presented, from the first
    estado().alPresentar = [&](int) {
        vistos.push_back({existe(MEJORES + ".danado"), !errores().empty(),
                          vivo->tiempos.calculoPares != nullptr});
    };
    correrHasta(3, std::move(juego));
    estado().alPresentar = nullptr;
    ASSERT_GE(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].apartado, c.leidosAlPrimerFotograma);
    EXPECT_EQ(vistos[0].aviso, c.leidosAlPrimerFotograma) << errores();
    EXPECT_TRUE(vistos[1].apartado);
    EXPECT_TRUE(vistos[1].aviso);
    // The only level has no par anywhere: the solver is set to work on it with the bests.
    EXPECT_EQ(vistos[0].resolutor, c.leidosAlPrimerFotograma);
    EXPECT_TRUE(vistos[1].resolutor);
    EXPECT_FALSE(existe(MEJORES));
}
INSTANTIATE_TEST_SUITE_P(Tiempos, TiemposAlArrancar,
                         ::testing::Values(CasoArranque{"EnLaPortada", false, false},
                                           CasoArranque{"EnUnaRepeticion", true, true}),
                         [](const auto& i) { return std::string(i.param.nombre); });
