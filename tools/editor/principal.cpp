// The editor from its command line to its last frame. Errors reading the level end the program
// here, before any window opens.
#include "principal.h"

#include <ostream>

#include "archivo.h"
#include "dibujo.h"
#include "editor.h"
#include "entrada.h"
#include "juego_prueba.h"
#include "recursos.h"

namespace {
constexpr int ANCHO_MINIMO = 640, ALTO_MINIMO = 400;

constexpr const char* USO =
    "uso: plataformas-editor [--recursos CARPETA] ARCHIVO.dat\n"
    "Edita un nivel del juego. Si ARCHIVO.dat no existe, empieza un nivel vacío con la bandera\n"
    "en la página 2. Las imágenes y sonidos se leen de CARPETA (por omisión, assets/ en el\n"
    "directorio de trabajo, como el juego).\n";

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
        // A close request ends the test play first, then is treated as in the editor.
        if (editor.probando && WindowShouldClose()) {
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
    while (!editor.salir)
        fotogramaEditor(editor);
    cerrarVentana(editor);
    return 0;
}

int ejecutarEditor(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    std::string ruta, recursos = "assets";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            salida << USO;
            return 0;
        }
        if (args[i] == "--recursos" && i + 1 < args.size()) {
            recursos = args[++i];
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
    try {
        prepararEditor(editor, ruta);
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
