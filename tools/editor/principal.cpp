// The editor from its command line to its last frame. Errors reading the level end the program
// here, before any window opens.
#include "principal.h"

#include <filesystem>
#include <ostream>

#include "archivo.h"
#include "plataforma/espera.h"
#include "base/pantalla.h"
#include "dibujo.h"
#include "editor.h"
#include "entrada.h"
#include "juego_prueba.h"
#include "paquete.h"
#include "recursos.h"

namespace {
constexpr int ANCHO_MINIMO = 640, ALTO_MINIMO = 400;

constexpr const char* USO =
    "uso: plataformas-editor [--recursos CARPETA] [--juego PROGRAMA] ARCHIVO.dat|PAQUETE\n"
    "       plataformas-editor --help | --version\n"
    "Edita un nivel del juego. Si ARCHIVO.dat no existe, empieza un nivel vacío con la bandera\n"
    "en la página 2. Con la carpeta de un PAQUETE edita sus niveles (archivonivel0.dat y los\n"
    "siguientes, hasta cuatro; una carpeta sin niveles recibe uno vacío): Ctrl+RePag y\n"
    "Ctrl+AvPag pasan de nivel, Ctrl+N añade el siguiente y F6 juega el paquete con PROGRAMA\n"
    "(por omisión, el juego que está junto al editor). Las imágenes y sonidos se leen de\n"
    "CARPETA (por omisión, assets/ en el directorio de trabajo, como el juego).\n";

// The game installed beside the editor's own program.
std::string juegoVecino() {
    std::error_code error;
    const auto propio = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "juego";
    return (propio.parent_path() / "juego").string();
}

// No display to open the window on: nothing else can be done, nor anything be drawn or freed.
struct SinVentana {};

void abrirVentana(Editor& editor) {
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    InitWindow(ANCHO_VENTANA_EDITOR, ALTO_VENTANA_EDITOR, TITULO_EDITOR);
    if (!IsWindowReady()) throw SinVentana{};
    SetWindowMinSize(ANCHO_MINIMO, ALTO_MINIMO);
    SetExitKey(KEY_NULL); // ESC asks first, like the close button
    SetTargetFPS(FPS_EDITOR);
    InitAudioDevice(); // without a sound device the test play is silent
    cargarRecursos(*editor.juego, editor.carpetaRecursos);
}

void cerrarVentana(Editor& editor) {
    descargarRecursos(*editor.juego);
    CloseAudioDevice();
    CloseWindow();
}
} // namespace

void prepararEditor(Editor& editor, const std::string& ruta) {
    editor.ruta = ruta;
    editor.plano = abrirPlano(ruta);
    editor.guardado = editor.plano;
    editor.deshacer.clear();
    editor.rehacer.clear();
    editor.verificador.pedir(editor.plano);
}

void fotogramaEditor(Editor& editor) {
    if (editor.probando) {
        fotogramaPrueba(editor);
        // A close request ends the test play first, then is treated as in the editor; the wipe
        // is seen through to its end before it is asked.
        if (editor.probando && !editor.juego->cortinilla.activa && WindowShouldClose()) {
            terminarPrueba(editor);
            pedirSalida(editor);
        }
        return;
    }
    editor.vista = calcularVista(GetScreenWidth(), GetScreenHeight());
    atenderEntrada(editor);
    if (editor.salir || editor.probando) return;
    dibujarEditor(editor);
}

int editar(Editor& editor) {
    abrirVentana(editor);
    while (!editor.salir) {
        fotogramaEditor(editor);
        if (const int ms = tomarRetencion(*editor.juego)) esperarMilisegundos(ms);
    }
    cerrarVentana(editor);
    return 0;
}

int ejecutarEditor(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    std::string ruta, recursos = "assets", juego;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            salida << USO;
            return 0;
        }
        if (args[i] == "--version") {
            salida << "plataformas-editor " << VERSION_EDITOR << '\n';
            return 0;
        }
        if (args[i] == "--recursos" && i + 1 < args.size()) {
            recursos = args[++i];
        } else if (args[i] == "--juego" && i + 1 < args.size()) {
            juego = args[++i];
        } else if (ruta.empty() && !args[i].starts_with("-")) {
            ruta = args[i];
        } else {
            errores << USO;
            return 2;
        }
    }
    if (ruta.empty()) {
        errores << USO;
        return 2;
    }
    Editor editor;
    editor.carpetaRecursos = recursos;
    editor.programaJuego = juego.empty() ? juegoVecino() : juego;
    try {
        abrirRuta(editor, ruta);
    } catch (const ErrorArchivo& error) {
        errores << "plataformas-editor: " << error.what() << '\n';
        return 1;
    }
    try {
        return editar(editor);
    } catch (const SinVentana&) {
        errores << "plataformas-editor: no se pudo abrir la ventana\n";
        return 1;
    }
}
