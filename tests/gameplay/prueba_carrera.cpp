// The run against the clock, played frame by frame: the clock adds the very frame times the
// steps run with (so it equals the replay's time), a faster run of the player's own becomes the
// best with its replay and a slower one changes nothing, a replay played back sets no best, the
// ghost retraces the kept run state for state, and with the clock off no file is written.
#include <filesystem>
#include <memory>

#include "gameplay/fantasma.h"
#include "nucleo/carpeta_paquete.h"
#include "nucleo/ajustes.h"
#include "nucleo/mejores.h"
#include "nucleo/tiempo.h"
#include "partida.h"

using namespace falso;
using namespace partida;

namespace {
constexpr const char* PROGRESO = "assets/infoNiveles.dat";
const std::string MEJORES = archivoMejores(PROGRESO);
const std::string MEJOR_1 = archivoMejorRepeticion(PROGRESO, 1);
constexpr float DT = 0.02f; // 10.4 units a frame walking: the flag 800 away is some 77 frames

// Who plays: on the level select it starts level 1 again while there are runs left; in play it
// waits the run's frames, then holds D (and SPACE on the frames asked) until the flag.
struct Carrera {
    int espera = 0;
    std::vector<int> saltos; // frames of the run (from its first step) with SPACE held
};

class Reloj : public Partida {
  protected:
    void SetUp() override {
        Partida::SetUp();
        escribir(ARCHIVO_NIVEL_1, bytesNivel({}, {800, 900}));
        guion().dtPorDefecto = DT;
    }
    void encenderReloj() {
        std::filesystem::create_directories("config/plataformas");
        Ajustes a;
        a.reloj = true;
        escribirAjustes("config/plataformas/ajustes.txt", a);
    }

    // Plays these runs of level 1 one after another, then stays on the level select.
    void correr(const std::vector<Carrera>& carreras, int hasta,
                std::unique_ptr<Juego> juego = std::make_unique<Juego>()) {
        std::size_t siguiente = 0;
        int paso = -1; // steps of the current run, -1 outside play
        guion().clic(CENTRO_JUGAR, 0);
        alPresentar = [&, this](int n, Juego& j) {
            if (j.escenas.escena == Escena::Seleccion && siguiente < carreras.size()) {
                guion().en(n).raton = BOTON_NIVEL[0];
                guion().en(n).botones.insert(MOUSE_BUTTON_LEFT);
                paso = 0;
                ++siguiente;
                lineas.push_back(j.tiempos.lineaMeta);
                return;
            }
            if (j.escenas.escena == Escena::Seleccion) {
                if (lineas.size() == carreras.size()) lineas.push_back(j.tiempos.lineaMeta);
                return;
            }
            if (j.escenas.escena != Escena::Partida || paso < 0) return;
            const Carrera& c = carreras[siguiente - 1];
            // This frame's step reads entry n, after this frame's drawing.
            posiciones.resize(siguiente);
            fantasmas.resize(siguiente);
            posiciones[siguiente - 1].push_back(j.partida.jugador.posicion);
            if (j.tiempos.fantasma)
                fantasmas[siguiente - 1].push_back(
                    aVector(j.tiempos.fantasma->estado.cuerpo.posicion));
            relojes.resize(siguiente);
            relojes[siguiente - 1] = j.tiempos.carrera.segundos;
            Entrada& e = guion().en(n);
            if (paso >= c.espera) e.teclas.insert(KEY_D);
            for (int s : c.saltos)
                if (paso == s) e.teclas.insert(KEY_SPACE);
            ++paso;
        };
        jugar(hasta, std::move(juego));
    }

    std::vector<std::string> lineas;              // the level select's line after each run
    std::vector<std::vector<Vector2>> posiciones; // the live player, per run and frame
    std::vector<std::vector<Vector2>> fantasmas;  // the ghost, per run and frame
    std::vector<double> relojes;                  // the clock at each run's last frame drawn
};
} // namespace

TEST_F(Reloj, LaSumaDelRelojEsElTiempoDeLaRepeticion) {
    encenderReloj();
    argumentos = {"--grabar", "r.rep"};
    // Frame times that change every frame: the sum must follow each one.
    for (int n = 0; n < 200; ++n)
        guion().en(n).dt = 0.011f + 0.001f * static_cast<float>(n % 7);
    correr({{3, {2}}}, 200);
    ASSERT_EQ(lineas.size(), 2u) << "the run reached its flag";
    const Repeticion grabada = leerRepeticion("r.rep");
    const double tiempo = tiempoRepeticion(grabada);
    ASSERT_GT(tiempo, 0.0);
    const Mejores m = leerMejores(MEJORES);
    ASSERT_TRUE(m.niveles[0].hay);
    EXPECT_EQ(m.niveles[0].segundos, tiempo) << "the best is the replay's own time";
    EXPECT_EQ(tiempoRepeticion(leerRepeticion(MEJOR_1)), tiempo);
    EXPECT_EQ(leerRepeticion(MEJOR_1).fotogramas.size(), grabada.fotogramas.size());
    // One record of the run: the recording and the best run are the same file, byte for byte.
    EXPECT_EQ(leer("r.rep"), leer(MEJOR_1));
    EXPECT_EQ(m.niveles[0].sumaNivel, sumaArchivo(ARCHIVO_NIVEL_1));
    EXPECT_EQ(lineas[1], "Tiempo " + textoTiempo(tiempo) + ": primer tiempo del nivel");
    // The last frame drawn shows the sum before the last step.
    EXPECT_EQ(relojes[0] + grabada.fotogramas.back().dt, tiempo);
}

TEST_F(Reloj, ElRelojSeVeArribaALaIzquierdaSoloSiEstaEncendido) {
    for (bool encendido : {false, true}) {
        SCOPED_TRACE(encendido ? "encendido" : "apagado");
        TearDown();
        SetUp();
        if (encendido) encenderReloj();
        const int inicio = empezarNivel(guion());
        jugar(inicio + 2);
        // The first playing frame, presented as `inicio`, draws while inicio - 1 are presented.
        const auto llamadas = textos(inicio - 1);
        const bool dibujado =
            std::find(llamadas.begin(), llamadas.end(),
                      "DrawText(\"0:00.000\", 30, 30, 40, BLACK)") != llamadas.end();
        EXPECT_EQ(dibujado, encendido);
        const auto despues = textos(inicio);
        EXPECT_EQ(std::find(despues.begin(), despues.end(),
                            "DrawText(\"0:00.020\", 30, 30, 40, BLACK)") != despues.end(),
                  encendido)
            << "one frame of 0.02 s later";
    }
}

TEST_F(Reloj, UnaCarreraMasRapidaEsElNuevoMejorYUnaMasLentaNo) {
    encenderReloj();
    correr({{10, {}}, {0, {}}, {20, {}}}, 400);
    ASSERT_EQ(lineas.size(), 4u);
    ASSERT_EQ(relojes.size(), 3u);
    EXPECT_NE(lineas[1].find("primer tiempo"), std::string::npos) << lineas[1];
    EXPECT_NE(lineas[2].find("\u00a1nuevo r\u00e9cord!"), std::string::npos) << lineas[2];
    EXPECT_NE(lineas[3].find("r\u00e9cord "), std::string::npos) << lineas[3];
    const Mejores m = leerMejores(MEJORES);
    const Repeticion kept = leerRepeticion(MEJOR_1);
    // The second run, ten frames shorter than the first, is the one kept.
    EXPECT_EQ(m.niveles[0].segundos, tiempoRepeticion(kept));
    EXPECT_LT(m.niveles[0].segundos, relojes[2]);
    EXPECT_EQ(posiciones[1].size(), kept.fotogramas.size());
    EXPECT_EQ(lineas[3], "Tiempo " + textoTiempo(relojes[2] + DT) + ": r\u00e9cord " +
                             textoTiempo(m.niveles[0].segundos));
    for (const FotogramaGrabado& f : kept.fotogramas)
        EXPECT_EQ(f.entrada, ENTRADA_DERECHA) << "the kept run walks from its first frame";
}

TEST_F(Reloj, UnaRepeticionNoPoneMejorTiempo) {
    encenderReloj();
    escribir(PROGRESO, bytesProgreso(1, -1, -1, -1));
    Repeticion r;
    r.nivel = 1;
    r.sumaNivel = sumaArchivo(ARCHIVO_NIVEL_1);
    r.fotogramas.assign(100, {ENTRADA_DERECHA, DT});
    escribirRepeticion("r.rep", r);
    auto juego = std::make_unique<Juego>();
    juego->repeticiones.archivoRepeticion = "r.rep";
    const Juego* vivo = juego.get();
    std::string linea;
    alPresentar = [&](int, Juego& j) {
        if (j.escenas.escena == Escena::Seleccion) linea = j.tiempos.lineaMeta;
    };
    jugar(130, std::move(juego));
    (void)vivo;
    EXPECT_EQ(linea.rfind("Tiempo ", 0), 0u) << "the flag was reached: " << linea;
    EXPECT_NE(linea.find("(repetici\u00f3n)"), std::string::npos) << linea;
    EXPECT_FALSE(existe(MEJORES));
    EXPECT_FALSE(existe(MEJOR_1));
}

TEST_F(Reloj, ElFantasmaRepiteLaCarreraGuardadaEstadoAEstado) {
    encenderReloj();
    // A jump in the kept run, so that the ghost leaves the floor too; the second run waits, so
    // the ghost is seen all the way to its flag.
    correr({{0, {4}}, {30, {}}}, 300);
    ASSERT_EQ(lineas.size(), 3u);
    ASSERT_EQ(posiciones.size(), 2u);
    EXPECT_TRUE(fantasmas[0].empty()) << "no best yet, no ghost";
    ASSERT_FALSE(posiciones[0].empty());
    EXPECT_EQ(fantasmas[1].size(), posiciones[0].size()) << "it vanishes at its flag";
    for (std::size_t k = 0; k < std::min(fantasmas[1].size(), posiciones[0].size()); ++k) {
        EXPECT_EQ(fantasmas[1][k].x, posiciones[0][k].x) << "frame " << k;
        EXPECT_EQ(fantasmas[1][k].y, posiciones[0][k].y) << "frame " << k;
    }
    bool salta = false;
    for (Vector2 p : fantasmas[1])
        salta = salta || p.y < 900;
    EXPECT_TRUE(salta) << "the ghost jumps as the kept run did";
}

TEST_F(Reloj, ElFantasmaSeDibujaTranslucidoConElRelojEncendido) {
    encenderReloj();
    correr({{0, {}}, {5, {}}}, 250);
    ASSERT_EQ(fantasmas.size(), 2u);
    ASSERT_FALSE(fantasmas[1].empty());
    int translucidos = 0;
    for (const std::string& t : llamadasA("DrawTexture"))
        translucidos += t.find("{255,255,255,102}") != std::string::npos;
    EXPECT_GE(translucidos, static_cast<int>(fantasmas[1].size()));
}

TEST_F(Reloj, ConElRelojApagadoNoSeEscribeNadaNuevo) {
    correr({{0, {}}}, 150);
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[1], "") << "no line at the flag";
    EXPECT_FALSE(existe(MEJORES));
    EXPECT_FALSE(existe(MEJOR_1));
    EXPECT_FALSE(existe("config"));
    EXPECT_FALSE(existe("progreso"));
}

TEST_F(Reloj, UnPaqueteGuardaSusMejoresJuntoASuProgresoYNoJuntoAlDelJuego) {
    encenderReloj();
    std::filesystem::create_directories("cuevas");
    escribir("cuevas/archivonivel0.dat", bytesNivel({}, {800, 900}));
    argumentos = {"cuevas"};
    correr({{0, {}}}, 150);
    ASSERT_EQ(lineas.size(), 2u);
    const std::string progreso = std::string(CARPETA_PROGRESO_PAQUETES) + "/" +
                                 clavePaquete(std::filesystem::canonical("cuevas")) + ".dat";
    const Mejores m = leerMejores(archivoMejores(progreso));
    ASSERT_TRUE(m.niveles[0].hay);
    EXPECT_EQ(m.niveles[0].sumaNivel, sumaArchivo("cuevas/archivonivel0.dat"));
    EXPECT_EQ(tiempoRepeticion(leerRepeticion(archivoMejorRepeticion(progreso, 1))),
              m.niveles[0].segundos);
    EXPECT_FALSE(existe(MEJORES));
    EXPECT_EQ(leer("cuevas/archivonivel0.dat"), bytesNivel({}, {800, 900}))
        << "the pack is only read";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("cuevas"),
                            std::filesystem::directory_iterator{}),
              1);
}
