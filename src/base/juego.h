// The game context: the one record that every scene reads and writes.
// The entry routine owns it for the whole run; there is no other mutable state.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "nucleo/constantes.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/mejores.h"
#include "nucleo/pares.h"
#include "nucleo/repeticion.h"
#include "plataforma/carpetas.h"
#include "raylib.h"

inline constexpr int NUM_BOTONES_NIVEL = NUM_NIVELES + 1;
inline constexpr int NUM_FOTOGRAMAS_JUGADOR = 6;
inline constexpr int NUM_OPCIONES_PAUSA = 4;
inline constexpr int NIVEL_NINGUNO = -1;

// The game keeps raylib's points; the core has its own, the same two floats.
inline Vector2 aVector(Punto p) {
    return {p.x, p.y};
}
inline Punto aPunto(Vector2 v) {
    return {v.x, v.y};
}

// The player character: its box, jump and gravity, and its single bullet. Its movement, the
// bullet's flight and its farewell banner live with the gameplay code.
struct Jugador {
    Vector2 posicion = {0.0f, 0.0f};
    float ancho = ANCHO_JUGADOR;
    float alto = ALTO_JUGADOR;
    int direccion = 1;
    int direccionBala = 1;
    bool balaActiva = false;
    bool enAire = false;
    bool enSuelo = false;
    float fuerzaSalto = FUERZA_SALTO;
    float gravedad = GRAVEDAD;
    float velocidadY = 0.0f;
    int numBalas = 50;
    Vector2 posBala = {0.0f, 0.0f};
    bool despedida = true; // its farewell banner; off when nothing of the game ran

    Jugador() = default;
    Jugador(const Jugador&) = delete;
    Jugador& operator=(const Jugador&) = delete;
    ~Jugador();

    // The bullet's flight, once the frame's movement is done.
    void moverBala(float dt, int nPantalla);
};

// The shipped levels and their progress file (ARCHIVO_PROGRESO), played when no pack is given.
inline constexpr const char* ARCHIVOS_NIVEL[NUM_NIVELES] = {
    "assets/archivonivel0.dat",
    "assets/archivonivel1.dat",
    "assets/archivonivel2.dat",
    "assets/archivonivel3.dat",
};

// The levels being played and where their progress is kept: the shipped four, or a player's
// pack given on the command line (its progress in the player's folder, never in the pack).
struct Paquete {
    std::string niveles[NUM_NIVELES] = {ARCHIVOS_NIVEL[0], ARCHIVOS_NIVEL[1], ARCHIVOS_NIVEL[2],
                                        ARCHIVOS_NIVEL[3]};
    int numNiveles = NUM_NIVELES;
    std::string progreso = carpetaProgresoJuego() + ARCHIVO_PROGRESO;
    bool propio = false; // a player's pack: no progress file yet means only its first level open
    std::string nombre;  // its nombre.txt, shown on the level select; empty when it has none
};

// The level-select squares: fixed pixels in a row, whatever the screen size; the fifth leads
// back to the title.
inline constexpr Rectangle BOTONES_NIVEL[NUM_BOTONES_NIVEL] = {
    {400, 480, 150, 150},  {640, 480, 150, 150},  {880, 480, 150, 150},
    {1120, 480, 150, 150}, {1360, 480, 150, 150},
};

// The scenes; the frame function runs one frame of the current one and changes it, nowhere else.
enum class Escena { Titulo, Seleccion, Partida, Pausa, Fin };

// The page wipe as the display shows it: the next of its eight frames (eight: all shown, the
// black being held) and the page it leaves.
struct Cortinilla {
    bool activa = false;
    int siguiente = 0;
    int paginaAnterior = 0;
};

// The run being timed: from the level's first playing frame, the frame times its steps ran with
// and its records, kept as the level's best run when it beats the best.
struct Carrera {
    double segundos = 0;
    bool propia = false;         // the player's own, not a replay's: only such a run sets a best
    std::uint32_t sumaNivel = 0; // CRC-32 of the level file it runs on
    Repeticion recorrido;
};

// The best run's player beside the live one (gameplay/fantasma.h).
struct Fantasma;

// A par still being worked out by the solver, away from the frames (data/calculo_pares.h).
inline constexpr int PAR_PENDIENTE = -2;
struct CalculoPares;

struct Juego {
    // The player comes first so that it is destroyed last, after the two file
    // streams below: its farewell banner is the very last thing the game prints.
    Jugador jugador;
    // Level: the loaded platforms and flag, and the stream every load reads with.
    Nivel nivel;
    std::ifstream archivoNivel;
    // The levels played and their progress file.
    Paquete paquete;
    // Progress: the lock state of the four levels and its file.
    std::fstream archivoProgreso;
    bool abiertos[NUM_NIVELES] = {}; // each level open or locked, as the 16-byte file keeps it
    int nivelActual = NIVEL_NINGUNO;

    // Screen metrics: always those of the 1920 x 1080 reference frame, whatever the window.
    float anchoVentana = 0, altoVentana = 0;
    float escalaX = 0, escalaY = 0;
    float anchoPantalla = 0;
    float mitadAncho = 0, mitadAlto = 0; // the camera's offset and first target
    float ySuelo = 0;
    // Where frames go when the window is not the reference size: a reference-sized target
    // (id 0 when frames go straight to the window) and its place in the window.
    RenderTexture2D lienzo = {};
    Rectangle destinoLienzo = {};

    // Textures.
    Texture2D texturaFondo = {}, texturaPlataforma = {}, texturaSuelo = {}, fondoInicio = {};
    Texture2D texturasJugador[NUM_FOTOGRAMAS_JUGADOR] = {};
    Texture2D texturaBandera = {}, texturaBotonReinicio = {};

    // Sounds, and the two groups through which their volumes are set.
    Sound sonidoAmbiente = {}, sonidoInicio = {}, sonidoMenu = {};
    Sound sonidoAtravesar = {}, sonidoSalto = {}, sonidoDisparo = {}, sonidoBalaVacio = {};
    Sound sonidosAmbiente[3] = {};
    Sound sonidosEfectos[4] = {};

    // Fonts.
    Font fuenteTitulo = {}, fuenteFirma = {}, fuenteEmojis = {};

    // Scene flags.
    bool ejecutando = false;
    bool jugando = false;
    bool enSeleccionNivel = false;
    bool enPausa = false;
    bool panelVolumenAbierto = false;
    bool panelTeclasAbierto = false;
    bool cierreVentana = false; // the window asked to close after a frame not yet answered
    Escena escena = Escena::Titulo;
    bool entrandoTitulo = true; // the next title frame is the first since the scene was entered
    bool salidaPedida = false;  // a menu's SALIR: its frame stops there, the game ends

    // Camera and page.
    Camera2D camara = {};
    int nPantalla = 1;
    // A step right: the wipe on the display, the input record of the playing frame it
    // interrupted (its step runs again once the wipe is over), and how long the display holds
    // the last frame presented before the next may follow.
    Cortinilla cortinilla;
    FotogramaGrabado entradaCruce;
    int retencionMs = 0;

    // Animation and the position read-out.
    float tiempoAnimacion = 0;
    int fotogramaActual = 1;
    float xAnterior = 0;
    std::string textoPosicion;

    // Audio settings.
    float volumenAmbiente = 1.0f, volumenEfectos = 1.0f;
    bool silenciado = false;

    // Title scene, set on every entry to it.
    bool enterPulsado = false;
    Color colorCajaJugar = BLACK, colorCajaSalir = BLACK;
    Rectangle botonReinicio = {};

    // Level select.
    Rectangle botonesNivel[NUM_BOTONES_NIVEL] = {};

    // Replays: the run of the next level started, recorded for `--grabar`, and the run being
    // played back for `--repetir` (its records stand for the devices until they run out).
    std::string archivoGrabacion; // empty: nothing to record
    bool grabando = false;        // the current level's frames are being recorded
    Repeticion grabacion;
    std::string archivoRepeticion; // empty: no replay asked for
    Repeticion repeticion;
    std::size_t siguienteRepetido = 0;
    bool repitiendo = false;

    // Against the clock: shown or not (T, kept in the player's settings); once it is on, the
    // pack's bests and pars are read (and the missing pars worked out in the background), each
    // run is timed, and the best run comes back as a ghost.
    bool reloj = false;
    bool tiemposLeidos = false;
    Mejores mejores;
    std::uint32_t sumasNiveles[NUM_NIVELES] = {}; // CRC-32 of each level file of the pack
    int pares[NUM_NIVELES] = {SIN_PAR, SIN_PAR, SIN_PAR, SIN_PAR}; // frames, or PAR_PENDIENTE
    std::shared_ptr<CalculoPares> calculoPares;
    Carrera carrera;
    std::shared_ptr<Fantasma> fantasma; // none while no best run is shown
    std::string lineaMeta;              // the last run's time at its flag, for the level select

    // The gamepad's focus in the menus: which scene it was set in, which of its buttons (-1:
    // none, the mouse points), that button's centre, and where the mouse was last seen.
    int escenaFoco = 0;
    int indiceFoco = -1;
    Vector2 puntoFoco = {0, 0};
    Vector2 ratonFoco = {0, 0};
    // Play resumed with A on CONTINUAR: that press is the menu's, not a jump, until A is let go.
    bool saltoMandoRetenido = false;

    // Pause menu layout, computed once at start-up.
    Rectangle capaPausa = {};
    const char* opcionesPausa[NUM_OPCIONES_PAUSA] = {};
    float anchoOpcion = 0, altoOpcion = 0, xOpcion = 0;
};
