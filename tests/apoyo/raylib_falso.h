// A recording stand-in for raylib: the game's code runs against it frame by frame.
// Input comes from a script; every call the game makes is written down in order.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "raylib.h"

namespace falso {

// Thrown by EndDrawing when a scenario runs past its frame limit, so a test never hangs.
struct FinGuion {
    int fotogramas;
};

// The input state seen while `EndDrawing` has been called n times: entry n of the script.
// As in raylib, EndDrawing refreshes the input, so IsKeyPressed in frame n compares
// entry n with entry n - 1, and a test made after that frame's EndDrawing sees entry n + 1.
struct Entrada {
    std::set<int> teclas;
    std::set<int> botones;
    Vector2 raton = {0, 0};
    float dt = 1.0f / 240.0f;    // what GetFrameTime answers
    float rueda = 0.0f;          // what GetMouseWheelMove answers
    bool cerrar = false;         // what WindowShouldClose answers: the close button was pressed
    std::set<int> mando;         // gamepad 0's buttons held
    float ejeX = 0.0f;           // gamepad 0's left stick, -1 (left) to 1 (right)
    std::vector<int> caracteres; // what GetCharPressed gives, one a call, then 0
};

struct Guion {
    std::vector<Entrada> entradas;
    float dtPorDefecto = 1.0f / 240.0f;

    Entrada& en(int n);
    // Key or button held for entries [desde, hasta).
    Guion& tecla(int tecla, int desde, int hasta);
    Guion& boton(int boton, int desde, int hasta);
    Guion& raton(Vector2 p, int desde, int hasta);
    Guion& dt(float segundos, int desde, int hasta);
    // A click: the button down in entry n only, the pointer at p from n - 1 to n + 1.
    Guion& clic(Vector2 p, int n);
    // The same with the right button.
    Guion& clicDerecho(Vector2 p, int n);
    Guion& rueda(float muescas, int n);
    Guion& cerrar(int n); // the window's close button in entry n
    // Characters typed in entry n, from UTF-8 text: GetCharPressed gives them in turn.
    Guion& escribir(const std::string& texto, int n);
    // Gamepad 0 (which must be connected: Estado::mandoConectado): a button held, the stick.
    Guion& mando(int boton, int desde, int hasta);
    Guion& eje(float x, int desde, int hasta);
};

struct Llamada {
    std::string nombre;
    std::string argumentos;
    int fotograma; // how many frames had been presented when the call was made
    std::string texto() const { return nombre + "(" + argumentos + ")"; }
};

struct EstadoSonido {
    std::string archivo;
    bool reproduciendo = false;
    bool pausado = false;
    float volumen = 1.0f;
    int vecesIniciado = 0;
};

// The progress save's file-system calls, as the stand-in for them sees them (disco_falso.cpp):
// each is written down ("abrir assets/infoNiveles.dat", "escribir", ...) and really made, except
// those chosen to fail, which do nothing and set errno.
struct FalloDisco {
    std::string llamada; // the first word of the call
    int vez = 1;         // which of the calls with that word, from 1
    int error = EIO;     // the errno it fails with
};
struct Disco {
    std::vector<std::string> llamadas;
    std::vector<FalloDisco> fallos;
};

struct Estado {
    Guion guion;
    int limiteFotogramas = 20000;
    int fotogramas = 0; // EndDrawing calls so far

    int anchoMonitor = 1920, altoMonitor = 1080;
    Vector2 origenMonitor = {0, 0}; // where the monitor sits on the desktop
    // What the desktop leaves to windows on the monitor (empty: all of it), and the frame its
    // window manager puts around one (left, top, right, bottom), as the platform under raylib
    // tells a program that asks (the editor, tests/editor/area_trabajo_falsa.cpp).
    Rectangle areaTrabajo = {0, 0, 0, 0};
    int marco[4] = {0, 0, 0, 0};
    int anchoPantalla = 0, altoPantalla = 0;
    int xVentana = 0, yVentana = 0;
    bool ventanaLista = true; // what IsWindowReady answers once InitWindow ran
    bool ventanaAbierta = false;
    bool dispositivoAudio = false;
    bool mandoConectado = false; // what IsGamepadAvailable(0) answers
    bool pantallaCompleta = false;
    bool sinBordes = false;
    bool oculta = false;   // opened with FLAG_WINDOW_HIDDEN and not shown yet
    unsigned banderas = 0; // given to SetConfigFlags
    // What leaving full screen restores, as raylib keeps it.
    int anchoPrevio = 0, altoPrevio = 0, xPrevia = 0, yPrevia = 0;
    bool dibujando = false; // between BeginDrawing and EndDrawing
    bool enLienzo = false;  // between BeginTextureMode and EndTextureMode
    // The mouse mapping of SetMouseOffset and SetMouseScale: GetMousePosition answers
    // (script position + offset) x scale, as raylib does.
    Vector2 desplazamientoRaton = {0, 0};
    Vector2 escalaRaton = {1, 1};
    int teclaSalida = KEY_ESCAPE;     // SetExitKey
    int fpsObjetivo = 0;              // the last SetTargetFPS
    std::size_t caracteresLeidos = 0; // of this frame's entry, by GetCharPressed
    int fotogramaCaracteres = -1;     // the frame they were read in

    std::vector<Llamada> llamadas;
    // Calls made on other threads than the one that reset the stand-in (files decoded ahead),
    // kept apart: their moment among the main thread's calls is not fixed.
    std::vector<Llamada> llamadasHilos;
    std::thread::id hiloPrincipal = std::this_thread::get_id();
    std::vector<std::pair<int, std::string>> registro; // TraceLog: level and raw bytes
    std::map<unsigned, std::string> texturas;          // id -> file
    std::map<unsigned, std::string> fuentes;           // texture id -> file
    std::vector<EstadoSonido> sonidos;                 // handle - 1 -> state
    std::map<std::uintptr_t, std::string> datos;       // decoded picture or wave data -> file
    std::set<std::string> ausentes; // asset files that are not there: they decode to nothing
    std::map<std::string, int> medidaTexto;       // MeasureText overrides by text
    std::map<std::string, Vector2> medidaTextoEx; // MeasureTextEx overrides by text
    Disco disco;

    // Called after each EndDrawing with the new frame count, to watch or steer a run.
    std::function<void(int)> alPresentar;
    // Called with each call right after it is recorded, to look at the world at that moment.
    std::function<void(const Llamada&)> alAnotar;
};

Estado& estado();
void reiniciar();

// Test helpers.
EstadoSonido& sonido(const std::string& archivo);
void terminarSonido(const std::string& archivo); // the track reaches its end
std::vector<std::string> textos();               // every call as text
std::vector<std::string> textosHilos();          // every call on other threads, sorted
std::vector<std::string> textos(int fotograma);  // the calls made while drawing that frame
std::vector<std::string> llamadasA(const std::string& nombre);
int contar(const std::string& nombre);
// The first argument (an asset's file) of every call with that name, sorted.
std::vector<std::string> archivosDe(const std::string& nombre);
std::string formato(float v); // the shortest text that reads back as the same float

} // namespace falso
