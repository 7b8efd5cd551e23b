// A long seeded run of random input through the whole game against the stand-in for raylib:
// random keys, pointer moves, clicks and frame times (zero and very long ones among them) on
// every scene, with the game's invariants checked in every frame. When the game ends (SALIR, or
// P on the level select) it is started again, on another screen and progress file.
//
//   aguante [semilla] [fotogramas]     defaults: 1 and 200000
//
// A broken invariant prints the seed and the frame and exits with status 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "raylib_falso.h"
#include "shell/principal.h"

using namespace falso;
namespace fs = std::filesystem;

namespace {
constexpr float LIMITE_Y = 900.0f;
constexpr int MAX_BALAS = 50;

// The scenes, as the game's flags tell them apart, and the places worth pointing at on each
// (on a 1920 x 1080 screen), the ones that leave the scene last and rarer.
enum Escena { TITULO, SELECCION, JUEGO, PAUSA, VOLUMEN, TECLAS, NUM_ESCENAS };
constexpr const char* NOMBRES_ESCENAS[NUM_ESCENAS] = {
    "título", "selección", "juego", "pausa", "panel de volumen", "panel de teclas"};
struct Lugar {
    Vector2 p;
    int peso;
};
const std::vector<Lugar> LUGARES[NUM_ESCENAS] = {
    {{{960, 540}, 10}, {{1820, 100}, 2}, {{960, 840}, 1}}, // JUGAR, reset, SALIR
    {{{475, 555}, 6}, {{715, 555}, 4}, {{955, 555}, 4}, {{1195, 555}, 4}, {{1435, 555}, 1}},
    {},                                                                     // play: keys only
    {{{960, 290}, 3}, {{960, 510}, 4}, {{960, 600}, 4}, {{960, 780}, 1}},   // pause entries
    {{{860, 480}, 4}, {{1060, 550}, 4}, {{1170, 430}, 3}, {{960, 630}, 2}}, // sliders, MUTE, VOLVER
    {{{960, 660}, 2}, {{700, 650}, 2}},                                     // VOLVER, the panel
};
constexpr int TECLAS_JUEGO[] = {KEY_A, KEY_D, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_E};
constexpr int TECLAS_RARAS[] = {KEY_ESCAPE, KEY_M, KEY_N, KEY_TAB, KEY_ENTER, KEY_P, KEY_Q};
constexpr int BOTONES_MANDO[] = {GAMEPAD_BUTTON_LEFT_FACE_LEFT,   GAMEPAD_BUTTON_LEFT_FACE_RIGHT,
                                 GAMEPAD_BUTTON_LEFT_FACE_UP,     GAMEPAD_BUTTON_LEFT_FACE_DOWN,
                                 GAMEPAD_BUTTON_RIGHT_FACE_DOWN,  GAMEPAD_BUTTON_RIGHT_FACE_LEFT,
                                 GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, GAMEPAD_BUTTON_MIDDLE_RIGHT};
struct Pantalla {
    int ancho, alto;
};
constexpr Pantalla PANTALLAS[] = {
    {1920, 1080}, {1920, 1080}, {1280, 720}, {2560, 1440}, {800, 600}};

struct Fallo {
    std::string que;
};

class Aguante {
  public:
    Aguante(std::uint64_t semilla, long objetivo)
        : semilla(semilla), objetivo(objetivo), azar(semilla) {}

    int correr() {
        preparar();
        while (total < objetivo) {
            try {
                unaPartida();
            } catch (const Fallo& f) {
                std::cout << "FALLO semilla " << semilla << ", fotograma " << total << " (partida "
                          << partidas << ", fotograma " << estado().fotogramas
                          << " de esa partida): " << f.que << std::endl;
                return 1;
            }
        }
        std::cout << "aguante: semilla " << semilla << ", " << total << " fotogramas en "
                  << partidas << " partidas (" << salidasOrdenadas << " salidas ordenadas, "
                  << niveles << " niveles cargados, " << metas << " metas), sin fallos\n";
        for (int k = 0; k < NUM_ESCENAS; ++k)
            std::cout << "  " << NOMBRES_ESCENAS[k] << ": " << porEscena[k] << " fotogramas\n";
        return 0;
    }

  private:
    bool probabilidad(double p) { return std::bernoulli_distribution(p)(azar); }
    int entero(int desde, int hasta) {
        return std::uniform_int_distribution<int>(desde, hasta)(azar);
    }
    float real(float desde, float hasta) {
        return std::uniform_real_distribution<float>(desde, hasta)(azar);
    }

    // A scratch folder with the shipped levels; the progress file changes with every game. The
    // player's settings (the clock, the keys the random presses change) go there too, never
    // into the real configuration folder.
    void preparar() {
        carpeta = fs::temp_directory_path() / ("aguante-" + std::to_string(semilla) + "-" +
                                               std::to_string(std::random_device{}()));
        fs::create_directories(carpeta / "assets");
        ::setenv("XDG_CONFIG_HOME", (carpeta / "config").string().c_str(), 1);
        for (int k = 0; k < NUM_NIVELES; ++k) {
            const std::string nombre = "archivonivel" + std::to_string(k) + ".dat";
            fs::copy_file(fs::path(RAIZ_PROYECTO) / "assets" / nombre, carpeta / "assets" / nombre);
        }
        fs::current_path(carpeta);
    }

    void escribirProgreso() {
        std::ofstream f("assets/infoNiveles.dat", std::ios::binary | std::ios::trunc);
        const int eleccion = entero(0, 3);
        for (int k = 0; k < NUM_NIVELES; ++k) {
            std::int32_t v = eleccion == 0   ? (k == 0 ? 1 : -1) // as shipped
                             : eleccion == 1 ? 1                 // all open
                             : eleccion == 2 ? -1                // all locked
                                             : entero(-2, 2);
            f.write(reinterpret_cast<const char*>(&v), sizeof v);
        }
    }

    float tiempoDeFotograma() {
        const int r = entero(0, 999);
        if (r < 50) return 0.0f;
        if (r < 850) return real(1.0f / 240.0f, 1.0f / 30.0f);
        if (r < 950) return real(0.05f, 1.0f);
        if (r < 995) return real(1.0f, 10.0f);
        return real(10.0f, 3600.0f); // a machine woken from sleep
    }

    // The input of one frame, from the one before it.
    Entrada siguienteEntrada(const Entrada& antes) {
        Entrada e;
        e.dt = tiempoDeFotograma();
        e.raton = antes.raton;
        if (probabilidad(0.03)) {
            const auto& lugares = LUGARES[escena()];
            if (!lugares.empty() && probabilidad(0.8)) {
                int total = 0;
                for (const Lugar& l : lugares)
                    total += l.peso;
                int r = entero(0, total - 1);
                auto it = lugares.begin();
                while (r >= it->peso)
                    r -= (it++)->peso;
                // Level buttons are fixed pixels; the rest follows the screen.
                const bool fijo = escena() == SELECCION;
                const Vector2 f = fijo ? Vector2{1, 1} : escala;
                e.raton = {it->p.x * f.x + real(-8, 8), it->p.y * f.y + real(-8, 8)};
            } else {
                e.raton = {real(-50, pantalla.ancho + 50.0f), real(-50, pantalla.alto + 50.0f)};
            }
        }
        // The button is held for a few frames at a time.
        if (!antes.botones.empty() ? probabilidad(0.6) : probabilidad(0.04))
            e.botones.insert(MOUSE_BUTTON_LEFT);
        for (int t : TECLAS_JUEGO) {
            const bool tenia = antes.teclas.count(t) != 0;
            if (tenia != probabilidad(0.04)) e.teclas.insert(t);
        }
        // The first gamepad, when this game has one: its buttons as the keys, the stick anywhere.
        for (int b : BOTONES_MANDO) {
            const bool tenia = antes.mando.count(b) != 0;
            if (tenia != probabilidad(0.04)) e.mando.insert(b);
        }
        e.ejeX = probabilidad(0.05) ? real(-1.0f, 1.0f) : antes.ejeX;
        for (int t : TECLAS_RARAS) {
            const bool tenia = antes.teclas.count(t) != 0;
            // Quitting keys rarer than the rest, so that games last.
            const double p = t == KEY_P ? 0.0004 : 0.003;
            if (tenia ? probabilidad(0.5) : probabilidad(p)) e.teclas.insert(t);
        }
        return e;
    }

    void unaPartida() {
        reiniciar();
        ++partidas;
        pantalla = PANTALLAS[entero(0, std::size(PANTALLAS) - 1)];
        escala = {pantalla.ancho / 1920.0f, pantalla.alto / 1080.0f};
        estado().anchoMonitor = pantalla.ancho;
        estado().altoMonitor = pantalla.alto;
        escribirProgreso();
        estado().mandoConectado = probabilidad(0.5);
        auto propio = std::make_unique<Juego>();
        juego = propio.get();
        Guion& g = estado().guion;
        g.entradas.push_back(siguienteEntrada(Entrada{}));
        estado().limiteFotogramas = static_cast<int>(std::min<long>(objetivo - total, 1 << 30));

        balasAntes = MAX_BALAS;
        fotogramasJugando = 0;
        balasEsteFotograma = 0;
        anterior = TITULO;
        estado().alAnotar = [this](const Llamada& l) { anotada(l); };
        estado().alPresentar = [this](int n) { presentado(n); };

        std::ostringstream salida, errores;
        auto* coutAntes = std::cout.rdbuf(salida.rdbuf());
        auto* cerrAntes = std::cerr.rdbuf(errores.rdbuf());
        int resultado = -1;
        try {
            resultado = ejecutarJuego(std::move(propio));
        } catch (const FinGuion&) {
            resultado = 0; // the target length was reached
        } catch (...) {
            std::cout.rdbuf(coutAntes);
            std::cerr.rdbuf(cerrAntes);
            throw;
        }
        std::cout.rdbuf(coutAntes);
        std::cerr.rdbuf(cerrAntes);
        if (resultado == 0 && total < objetivo) ++salidasOrdenadas;
        if (resultado != 0) {
            delete juego; // abandoned by the fatal end
            throw Fallo{"la partida terminó con estado " + std::to_string(resultado) + ": " +
                        errores.str()};
        }
        juego = nullptr;
    }

    Escena escena() const {
        const Juego& j = *juego;
        if (j.escenas.enPausa)
            return j.menus.panelVolumenAbierto  ? VOLUMEN
                   : j.menus.panelTeclasAbierto ? TECLAS
                                                : PAUSA;
        if (j.escenas.jugando) return JUEGO;
        return j.escenas.enSeleccionNivel ? SELECCION : TITULO;
    }

    // Every call: a playing frame begins with HideCursor; the bullet is the 30 x 5 black box.
    void anotada(const Llamada& l) {
        if (l.nombre == "HideCursor") ++fotogramasJugando;
        if (l.nombre == "DrawRectangle" && l.argumentos.find(", 30, 5, BLACK") != std::string::npos)
            ++balasEsteFotograma;
    }

    // After every presented frame: the invariants, then the input of the next one.
    void presentado(int n) {
        ++total;
        const Escena ahora = escena();
        ++porEscena[ahora];
        if (anterior == SELECCION && ahora == JUEGO) ++niveles;
        if (anterior == JUEGO && ahora == SELECCION) ++metas; // only the flag leads back
        anterior = ahora;
        comprobar();
        estado().llamadas.clear();
        estado().registro.clear();
        Guion& g = estado().guion;
        g.entradas.push_back(siguienteEntrada(g.entradas[n - 1]));
        if (n >= 2) g.entradas[n - 2] = Entrada{}; // no longer read
        if (total >= objetivo) throw FinGuion{n};
    }

    void comprobar() {
        const Juego& j = *juego;
        const Jugador& p = j.partida.jugador;
        if (j.partida.nPantalla < 1)
            throw Fallo{"nPantalla " + std::to_string(j.partida.nPantalla)};
        // Once one playing frame has run its update, the floor limit holds the player.
        if (fotogramasJugando >= 2 && !(p.posicion.y <= LIMITE_Y))
            throw Fallo{"y del jugador " + std::to_string(p.posicion.y)};
        if (p.numBalas < 0 || p.numBalas > MAX_BALAS)
            throw Fallo{"numBalas " + std::to_string(p.numBalas)};
        if (p.numBalas > balasAntes)
            throw Fallo{"numBalas subió de " + std::to_string(balasAntes) + " a " +
                        std::to_string(p.numBalas)};
        balasAntes = p.numBalas;
        if (balasEsteFotograma > 1)
            throw Fallo{std::to_string(balasEsteFotograma) + " balas dibujadas en un fotograma"};
        balasEsteFotograma = 0;
    }

  public:
    ~Aguante() {
        std::error_code ignorado;
        fs::current_path(fs::temp_directory_path(), ignorado);
        if (!carpeta.empty()) fs::remove_all(carpeta, ignorado);
    }

  private:
    const std::uint64_t semilla;
    const long objetivo;
    std::mt19937_64 azar;
    fs::path carpeta;
    Pantalla pantalla = PANTALLAS[0];
    Vector2 escala = {1, 1};
    Juego* juego = nullptr;
    long total = 0;
    long partidas = 0, salidasOrdenadas = 0, niveles = 0, metas = 0;
    long porEscena[NUM_ESCENAS] = {};
    int fotogramasJugando = 0, balasAntes = MAX_BALAS, balasEsteFotograma = 0;
    Escena anterior = TITULO;
};
} // namespace

int main(int argc, char** argv) {
    const std::uint64_t semilla = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const long fotogramas = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200000;
    Aguante aguante(semilla, fotogramas);
    return aguante.correr();
}
