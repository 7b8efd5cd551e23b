// The input record as data: a run recorded with --grabar (random keys and frame times, a pause,
// a page crossing, left through SALIR) replays through the whole game to the same state on every
// frame with the same sounds, then hands the keys back; a recorded finish replays to the flag and
// the next level; the first gamepad walks, jumps, shoots and pauses like the keys.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "base/juego.h"
#include "data/tiempos.h"
#include "nucleo/repeticion.h"
#include "nucleo/fisica.h"
#include "nucleo/resolutor.h"
#include "escenario.h"
#include "lugares.h"

using namespace falso;

namespace {
constexpr Vector2 SALIR_PAUSA = {960, 787};
constexpr Vector2 LEJOS = {100000, -5000};
const std::vector<Vector2> PLATAFORMAS = {{300, 820}, {650, 680}, {1800, 800}, {2100, 820}};

// What a playing frame starts from, bit for bit where it is a float.
struct Instante {
    std::uint32_t x, y, velocidadY, xBala;
    bool enAire, enSuelo, balaActiva;
    int nPantalla, direccion, numBalas;
    bool operator==(const Instante&) const = default;
};

Instante instanteDe(const Juego& j) {
    const Jugador& p = j.partida.jugador;
    return {std::bit_cast<std::uint32_t>(p.posicion.x),
            std::bit_cast<std::uint32_t>(p.posicion.y),
            std::bit_cast<std::uint32_t>(p.velocidadY),
            std::bit_cast<std::uint32_t>(p.posBala.x),
            p.enAire,
            p.enSuelo,
            p.balaActiva,
            j.partida.nPantalla,
            p.direccion,
            p.numBalas};
}

bool esEfecto(const std::string& llamada) {
    for (const auto* s : {"jump3.wav", "shoot.wav", "sonidoBalaVacio.mp3", "atravesar.wav"})
        if (llamada == "PlaySound(assets/" + std::string(s) + ")") return true;
    return false;
}

struct Corrida {
    std::vector<Instante> instantes; // one per playing frame, as it begins
    std::vector<std::string> efectos;
    int estado = -1;
    // The context as the last call found it (a run ended by the frame limit takes it along).
    bool jugando = false, enSeleccionNivel = false, repitiendo = false;
    bool abierto2 = false;
};

class RegistroEntrada : public Escenario {
  protected:
    // Runs the game with the given context until it ends or `limite` frames, watching each
    // playing frame begin (its first call hides the cursor).
    Corrida correr(std::unique_ptr<Juego> juego, int limite) {
        Corrida c;
        const Juego* vivo = juego.get();
        estado().limiteFotogramas = limite;
        estado().alAnotar = [&](const Llamada& l) {
            if (l.nombre == "HideCursor") c.instantes.push_back(instanteDe(*vivo));
            if (esEfecto(l.texto())) c.efectos.push_back(l.texto());
            c.jugando = vivo->escenas.jugando;
            c.enSeleccionNivel = vivo->escenas.enSeleccionNivel;
            c.repitiendo = vivo->repeticiones.repitiendo;
            c.abierto2 = vivo->progreso.abiertos[1];
        };
        try {
            c.estado = ejecutar(std::move(juego));
        } catch (const FinGuion&) {
        }
        estado().alAnotar = nullptr;
        return c;
    }
    // The stand-in afresh for another run in the same folder.
    void otraVez() {
        reiniciar();
        salidaEstandar.str("");
    }
};
} // namespace

TEST_F(RegistroEntrada, UnaPartidaGrabadaSeRepiteConLosMismosEstadosYDevuelveElControl) {
    escribir("assets/archivonivel0.dat", bytesNivel(PLATAFORMAS, LEJOS));
    Guion& g = guion();
    g.clic(lugares::SOBRE_JUGAR, 0);
    g.clic(lugares::BOTON_NIVEL[0], 2);
    // Random keys and frame times, mostly walking right: over to page 2 well before the end.
    constexpr int PAUSA = 80, FIN = 700;
    std::mt19937 azar(7);
    const float tiempos[] = {1.0f / 240, 1.0f / 144, 1.0f / 60, 1.0f / 30, 0.05f};
    for (int n = 3; n < FIN; ++n) {
        Entrada& e = g.en(n);
        e.dt = tiempos[azar() % std::size(tiempos)];
        if (n >= PAUSA - 1 && n <= PAUSA + 3) continue;
        if (azar() % 10 < 7) e.teclas.insert(KEY_D);
        if (azar() % 10 < 1) e.teclas.insert(KEY_A);
        if (azar() % 10 < 1) e.teclas.insert(KEY_SPACE);
        if (azar() % 10 < 2) e.teclas.insert(KEY_E);
    }
    // ESC let go after the playing frame PAUSA, again in the pause to resume; at the end the
    // pause once more and SALIR.
    g.tecla(KEY_ESCAPE, PAUSA - 1, PAUSA).tecla(KEY_ESCAPE, PAUSA + 2, PAUSA + 3);
    g.tecla(KEY_ESCAPE, FIN - 1, FIN).clic(SALIR_PAUSA, FIN + 2);

    auto grabando = std::make_unique<Juego>();
    grabando->repeticiones.archivoGrabacion = "partida.rep";
    const Corrida grabada = correr(std::move(grabando), FIN + 10);
    ASSERT_EQ(grabada.estado, 0);
    ASSERT_TRUE(existe("partida.rep"));
    const Repeticion r = leerRepeticion("partida.rep");
    EXPECT_EQ(r.nivel, 1);
    EXPECT_EQ(r.sumaNivel, sumaArchivo("assets/archivonivel0.dat"));
    // One record per playing frame; the pause is no part of the run.
    ASSERT_EQ(r.fotogramas.size(), grabada.instantes.size());
    for (const auto& f : r.fotogramas)
        EXPECT_EQ(f.entrada & ENTRADA_PAUSA, 0);
    ASSERT_GE(grabada.instantes.back().nPantalla, 2) << "the run crossed a page";
    ASSERT_NE(
        std::count(grabada.efectos.begin(), grabada.efectos.end(), "PlaySound(assets/shoot.wav)"),
        0);

    otraVez();
    auto repitiendo = std::make_unique<Juego>();
    repitiendo->repeticiones.archivoRepeticion = "partida.rep";
    const int total = static_cast<int>(r.fotogramas.size());
    // Once the records are over, D is the player's again. Frames presented: one per record,
    // eight more per wipe, then a few of the player's own.
    guion().tecla(KEY_D, 0, 4000);
    const Corrida repetida = correr(std::move(repitiendo), 4000);
    ASSERT_GT(static_cast<int>(repetida.instantes.size()), total + 5);
    for (int k = 0; k < total; ++k)
        ASSERT_EQ(repetida.instantes[k], grabada.instantes[k]) << "playing frame " << k;
    EXPECT_EQ(std::vector<std::string>(repetida.efectos.begin(),
                                       repetida.efectos.begin() +
                                           static_cast<long>(grabada.efectos.size())),
              grabada.efectos);
    // The player's own D: walking right from where the replay left the player.
    const float xAlTerminar = std::bit_cast<float>(repetida.instantes[total].x);
    EXPECT_GT(std::bit_cast<float>(repetida.instantes[total + 5].x), xAlTerminar);
    EXPECT_TRUE(repetida.jugando);
}

TEST_F(RegistroEntrada, OtrasTeclasGrabanLaMismaPartidaQueSeRepiteConLasDeSiempre) {
    escribir("assets/archivonivel0.dat", bytesNivel(PLATAFORMAS, LEJOS));
    // Where the game keeps the player's keys: the scenario's folder, or the profile on Windows.
    const std::string AJUSTES = archivoAjustesJuego();
    constexpr int FIN = 400;
    struct Teclas {
        int derecha, salto, disparo;
    };
    // The same run, played with the player's keys or with the shipped ones.
    const auto jugar = [&](const Teclas& t, const char* archivo) {
        Guion& g = guion();
        g.clic(lugares::SOBRE_JUGAR, 0);
        g.clic(lugares::BOTON_NIVEL[0], 2);
        std::mt19937 azar(11);
        const float tiempos[] = {1.0f / 240, 1.0f / 60, 0.05f};
        for (int n = 3; n < FIN - 2; ++n) {
            Entrada& e = g.en(n);
            e.dt = tiempos[azar() % std::size(tiempos)];
            if (azar() % 10 < 7) e.teclas.insert(t.derecha);
            if (azar() % 10 < 1) e.teclas.insert(KEY_A);
            if (azar() % 10 < 1) e.teclas.insert(t.salto);
            if (azar() % 10 < 2) e.teclas.insert(t.disparo);
        }
        g.tecla(KEY_ESCAPE, FIN - 1, FIN).clic(SALIR_PAUSA, FIN + 2);
        auto juego = std::make_unique<Juego>();
        juego->repeticiones.archivoGrabacion = archivo;
        return correr(std::move(juego), FIN + 10);
    };
    std::filesystem::create_directories(std::filesystem::path(AJUSTES).parent_path());
    const std::string propias = "reloj 0\nteclas.derecha l\nteclas.salto w\nteclas.disparo q\n";
    escribir(AJUSTES, {propias.begin(), propias.end()});
    const Corrida conPropias = jugar({KEY_L, KEY_W, KEY_Q}, "propias.rep");
    ASSERT_EQ(conPropias.estado, 0);
    ASSERT_GE(conPropias.instantes.back().nPantalla, 2) << "the run crossed a page";
    ASSERT_NE(std::count(conPropias.efectos.begin(), conPropias.efectos.end(),
                         "PlaySound(assets/jump3.wav)"),
              0);

    otraVez();
    borrar(AJUSTES);
    const Corrida conLasDeSiempre = jugar({KEY_D, KEY_SPACE, KEY_E}, "siempre.rep");
    EXPECT_EQ(conLasDeSiempre.instantes, conPropias.instantes);
    EXPECT_EQ(leer("propias.rep"), leer("siempre.rep")) << "the same records, byte for byte";

    // Played back where the keys are the shipped ones, the run is the same run.
    otraVez();
    auto repitiendo = std::make_unique<Juego>();
    repitiendo->repeticiones.archivoRepeticion = "propias.rep";
    const Corrida repetida = correr(std::move(repitiendo), 3000);
    const std::size_t total = leerRepeticion("propias.rep").fotogramas.size();
    ASSERT_GE(repetida.instantes.size(), total);
    for (std::size_t k = 0; k < total; ++k)
        ASSERT_EQ(repetida.instantes[k], conPropias.instantes[k]) << "playing frame " << k;
}

TEST_F(RegistroEntrada, LaRutaDelResolutorLlegaALaBanderaConCualquierTecla) {
    // A platform to jump onto before the flag: the route walks and jumps.
    const std::vector<Punto> plataformas = {{300, 820}};
    const Punto bandera = {400, 720};
    escribir("assets/archivonivel0.dat", bytesNivel({{300, 820}}, {400, 720}));
    const Solucion s = resolverNivel(plataformas, bandera);
    ASSERT_EQ(s.veredicto, Veredicto::Alcanzable);
    ASSERT_NE(std::count_if(s.entradas.begin(), s.entradas.end(),
                            [](std::uint8_t e) { return (e & ENTRADA_SALTO) != 0; }),
              0)
        << "the route jumps";
    escribirRepeticion("ruta.rep",
                       repeticionDeRuta(s.entradas, 1, sumaArchivo("assets/archivonivel0.dat")));
    // Every key the route would need, elsewhere.
    const std::string AJUSTES = archivoAjustesJuego();
    std::filesystem::create_directories(std::filesystem::path(AJUSTES).parent_path());
    const std::string otras = "teclas.izquierda j\nteclas.derecha l\nteclas.salto i\n";
    escribir(AJUSTES, {otras.begin(), otras.end()});
    auto repitiendo = std::make_unique<Juego>();
    repitiendo->repeticiones.archivoRepeticion = "ruta.rep";
    const Corrida c = correr(std::move(repitiendo), 400);
    borrar(AJUSTES);
    EXPECT_TRUE(c.enSeleccionNivel) << "the flag reached";
    EXPECT_TRUE(c.abierto2) << "level 2 open";
}

TEST_F(RegistroEntrada, UnaLlegadaGrabadaSeRepiteHastaLaBanderaYElSiguienteNivel) {
    escribir("assets/archivonivel0.dat", bytesNivel({}, {300, 900}));
    Guion& g = guion();
    g.dtPorDefecto = 1.0f / 60.0f;
    g.clic(lugares::SOBRE_JUGAR, 0);
    g.clic(lugares::BOTON_NIVEL[0], 2);
    g.tecla(KEY_D, 3, 200);
    auto grabando = std::make_unique<Juego>();
    grabando->repeticiones.archivoGrabacion = "llegada.rep";
    ASSERT_TRUE(correr(std::move(grabando), 200).enSeleccionNivel)
        << "the recorded run reached the flag";
    // Walking right a frame at a time until the corner is within 50 of the flag's.
    std::size_t pasos = 0;
    for (float x = 0; !tocaMeta({x, 900}, {300, 900}); x += pasoAndando(1.0f / 60.0f))
        ++pasos;
    const Repeticion r = leerRepeticion("llegada.rep");
    EXPECT_EQ(r.fotogramas.size(), pasos);

    otraVez();
    escribir("assets/infoNiveles.dat", bytesProgreso(1, -1, -1, -1));
    auto repitiendo = std::make_unique<Juego>();
    repitiendo->repeticiones.archivoRepeticion = "llegada.rep";
    const Corrida c = correr(std::move(repitiendo), 60);
    // No title, no level select: the first frame presented is already play; the frame after
    // the last record finds the flag.
    EXPECT_EQ(c.instantes.size(), pasos + 1);
    EXPECT_TRUE(c.enSeleccionNivel);
    EXPECT_FALSE(c.jugando);
    EXPECT_FALSE(c.repitiendo);
    EXPECT_TRUE(c.abierto2) << "level 2 open";
    const auto primero = textos(0);
    EXPECT_NE(std::find(primero.begin(), primero.end(), "HideCursor()"), primero.end());
    EXPECT_EQ(std::count_if(primero.begin(), primero.end(),
                            [](const std::string& t) { return t.rfind("DrawTextEx", 0) == 0; }),
              0)
        << "no title drawn before play";
}

TEST_F(RegistroEntrada, ElMandoAndaSaltaDisparaYPausaComoLasTeclas) {
    // Each row: the same frames once with a key and once with the pad; the runs must agree on
    // every playing frame, and the input must have done something.
    struct Caso {
        const char* caso;
        int tecla;
        int boton;    // -1: the stick instead
        float eje;    // the stick's x when boton is -1
        bool seMueve; // the player walks
    } casos[] = {
        {"cruceta a la derecha", KEY_D, GAMEPAD_BUTTON_LEFT_FACE_RIGHT, 0, true},
        {"cruceta a la izquierda", KEY_A, GAMEPAD_BUTTON_LEFT_FACE_LEFT, 0, true},
        {"palanca a la derecha", KEY_D, -1, 0.8f, true},
        {"palanca a la izquierda", KEY_LEFT, -1, -0.6f, true},
        {"A salta", KEY_SPACE, GAMEPAD_BUTTON_RIGHT_FACE_DOWN, 0, false},
        {"X dispara", KEY_E, GAMEPAD_BUTTON_RIGHT_FACE_LEFT, 0, false},
    };
    constexpr int INICIO = 2, FIN = 40; // ENTER: the first playing frame is presented as 2
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Corrida corridas[2];
        for (int conMando = 0; conMando < 2; ++conMando) {
            otraVez();
            estado().mandoConectado = true;
            guion().tecla(KEY_ENTER, 1, 2);
            // Walking right first, so that walking left has somewhere to go.
            guion().tecla(KEY_D, INICIO, INICIO + 10);
            if (conMando == 0)
                guion().tecla(c.tecla, INICIO + 12, FIN);
            else if (c.boton >= 0)
                guion().mando(c.boton, INICIO + 12, FIN);
            else
                guion().eje(c.eje, INICIO + 12, FIN);
            corridas[conMando] = correr(std::make_unique<Juego>(), FIN);
        }
        ASSERT_GE(corridas[0].instantes.size(), 30u);
        EXPECT_EQ(corridas[1].instantes, corridas[0].instantes);
        EXPECT_EQ(corridas[1].efectos, corridas[0].efectos);
        const Instante& antes = corridas[0].instantes[12];
        const Instante& despues = corridas[0].instantes.back();
        EXPECT_EQ(antes != despues, true) << "the input changed the state";
        EXPECT_EQ(antes.x != despues.x, c.seMueve);
    }
}

TEST_F(RegistroEntrada, LaPalancaNoAndaDentroDeSuZonaMuertaYStartPausa) {
    estado().mandoConectado = true;
    guion().tecla(KEY_ENTER, 1, 2);
    guion().eje(0.45f, 2, 20).eje(-0.5f, 20, 30);
    guion().mando(GAMEPAD_BUTTON_MIDDLE_RIGHT, 30, 31);
    const Corrida c = correr(std::make_unique<Juego>(), 33);
    ASSERT_GE(c.instantes.size(), 28u);
    for (const Instante& i : c.instantes)
        EXPECT_EQ(std::bit_cast<float>(i.x), 0.0f) << "half the stick's travel or less: no walk";
    EXPECT_EQ(contar("PauseSound"), 1) << "Start pressed after playing frame 30 paused";
    EXPECT_EQ(contar("EnableCursor"), 1);
}

TEST_F(RegistroEntrada, UnaRepeticionQueNoSePuedeGuardarNoAcabaElJuego) {
    escribir("assets/archivonivel0.dat", bytesNivel({}, {300, 900}));
    Guion& g = guion();
    g.dtPorDefecto = 1.0f / 60.0f;
    g.clic(lugares::SOBRE_JUGAR, 0);
    g.clic(lugares::BOTON_NIVEL[0], 2);
    g.tecla(KEY_D, 3, 60);
    g.tecla(KEY_P, 60, 62); // quits from the level select
    auto grabando = std::make_unique<Juego>();
    grabando->repeticiones.archivoGrabacion = "no/hay/carpeta.rep";
    const Corrida c = correr(std::move(grabando), 100);
    EXPECT_EQ(c.estado, 0) << "the game went on to the level select and ended there";
    EXPECT_EQ(errores(),
              "No se pudo guardar la repetici\u00f3n \u00abno/hay/carpeta.rep\u00bb: no existe\n");
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, 1, -1, -1));
}
