// The editor from its command line to its last frame. Errors reading the level end the program
// here, before any window opens.
#include "principal.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "archivo.h"
#include "base/pantalla.h"
#include "plataforma/programa.h"
#include "plataforma/nombre_programa.h"
#include "dibujo.h"
#include "editor.h"
#include "entrada.h"
#include "juego_prueba.h"
#include "paquete.h"
#include "publicacion.h"
#include "recursos.h"
#include "nucleo/ruta.h"
#include "plataforma/carpetas.h"
#include "nucleo/tabla_ayuda.h"

namespace {
constexpr int ANCHO_MINIMO = 640, ALTO_MINIMO = 400;
constexpr const char* NOMBRE_POR_OMISION = "plataformas-editor";

// What the command line gives.
struct LineaEditor {
    std::string ruta, recursos, juego, servidor;
    bool ayuda = false, version = false;
};

// The editor's options, one table: what each takes, where it goes, what the help says.
struct OpcionEditor {
    const char* nombre;                // nullptr: the bare argument
    const char* valor;                 // what it takes, for the help; nullptr: nothing
    std::string LineaEditor::*destino; // where what it takes goes
    bool LineaEditor::*bandera;        // or the flag it sets
    const char* ayuda;
};
constexpr OpcionEditor OPCIONES[] = {
    {nullptr, "ARCHIVO.dat | PAQUETE", &LineaEditor::ruta, nullptr,
     "el nivel que se edita (si no existe, uno vacío con la bandera en\n"
     "la página 2), o la carpeta de un paquete: archivonivel0.dat y los\n"
     "siguientes, hasta cuatro (una carpeta sin niveles recibe uno vacío);\n"
     "instalado y sin nada, el paquete propio del jugador,\n"
     "${XDG_DATA_HOME:-~/.local/share}/plataformas/niveles/"},
    {"--recursos", "CARPETA", &LineaEditor::recursos, nullptr,
     "lee de CARPETA los dibujos, sonidos y fuente del juego (por omisión,\n"
     "assets/ en el directorio de trabajo o, si ahí no están, junto al editor)"},
    {"--juego", "PROGRAMA", &LineaEditor::juego, nullptr,
     "el juego con el que F6 juega el paquete (por omisión, el que está\n"
     "junto al editor)"},
    {"--servidor", "HOST[:PUERTO]", &LineaEditor::servidor, nullptr,
     "el servidor de intercambio en el que F7 publica el paquete; se\n"
     "recuerda para las veces siguientes"},
    {"--help", nullptr, nullptr, &LineaEditor::ayuda, "muestra esta ayuda y termina"},
    {"--version", nullptr, nullptr, &LineaEditor::version, "muestra la versión y termina"},
};

std::string nombre() {
    return nombrePrograma(NOMBRE_POR_OMISION);
}

std::string uso() {
    return "uso: " + nombre() +
           " [--recursos CARPETA] [--juego PROGRAMA] ARCHIVO.dat|PAQUETE\n"
           "     " +
           nombre() + " --help | --version\n";
}

std::string ayuda() {
    std::string texto =
        uso() +
        "\nEditor de niveles de Plataformas: dibuja un nivel con los dibujos del juego, lo "
        "prueba con\nel propio juego (F5) y lo guarda en su formato (Ctrl+S); la copia de lo "
        "que cada guardado\nsustituye queda en ${XDG_DATA_HOME:-~/.local/share}/plataformas/"
        "copias/, nunca en el paquete.\nEn un paquete, Ctrl+RePág y Ctrl+AvPág pasan de nivel, "
        "Ctrl+N añade el siguiente, F2\nescribe su nombre (nombre.txt) y F6 lo juega en el "
        "juego. La ventana lista todas las teclas.\n\n";
    return texto + tablaOpciones(OPCIONES);
}

// The command line by the table; an error is the line to print before the usage.
struct LecturaLinea {
    LineaEditor linea;
    std::string error;
};
LecturaLinea leerLinea(std::span<const std::string> args) {
    LecturaLinea leida;
    LineaEditor& l = leida.linea;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool esOpcion = arg.size() > 1 && arg[0] == '-';
        const OpcionEditor* opcion = nullptr;
        for (const OpcionEditor& o : OPCIONES)
            if (esOpcion ? o.nombre != nullptr && arg == o.nombre : o.nombre == nullptr)
                opcion = &o;
        if (opcion == nullptr) {
            leida.error = esOpcion ? "opción no reconocida: " + arg : "demasiados argumentos";
            return leida;
        }
        if (opcion->bandera != nullptr) {
            l.*opcion->bandera = true;
        } else if (opcion->nombre != nullptr) {
            // A later one wins: the launcher gives its own first, the player's come after.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                leida.error = "a " + arg + " le falta su " + opcion->valor;
                return leida;
            }
            l.*opcion->destino = args[++i];
        } else if (!l.ruta.empty() || arg.empty()) {
            leida.error = arg.empty() ? "el argumento está vacío" : "demasiados argumentos";
            return leida;
        } else {
            l.ruta = arg;
        }
    }
    if (!l.ayuda && !l.version && l.ruta.empty()) leida.error = "falta el ARCHIVO.dat o PAQUETE";
    return leida;
}

// The folder beside the editor's own program.
std::filesystem::path carpetaPropia() {
    return rutaDe(carpetaDelPrograma());
}

// The game installed beside the editor's own program.
std::string juegoVecino() {
    const auto carpeta = carpetaPropia();
    return carpeta.empty() ? PROGRAMA_JUEGO_VECINO : (carpeta / PROGRAMA_JUEGO_VECINO).string();
}

// Where the pictures are: the folder given, or the first of assets/ here and assets/ beside the
// program that holds them all. Empty, with `queja` saying where it looked, when none does.
std::string buscarRecursos(const std::string& pedida, std::string& queja) {
    std::vector<std::string> candidatas;
    if (!pedida.empty()) {
        candidatas.push_back(pedida);
    } else {
        candidatas.push_back("assets");
        const auto propia = carpetaPropia();
        if (!propia.empty()) candidatas.push_back((propia / "assets").string());
    }
    std::string dondes;
    for (std::size_t i = 0; i < candidatas.size(); ++i) {
        std::string falta;
        if (dibujosEn(candidatas[i], &falta)) return candidatas[i];
        std::error_code error;
        const auto completa =
            std::filesystem::absolute(rutaDe(candidatas[i]), error).lexically_normal();
        dondes += (i == 0 ? "" : " y en ") + completa.string() +
                  (falta.empty() ? " (no existe)" : " (falta " + falta + ")");
    }
    queja = "no se encuentran los dibujos del juego: se buscaron en " + dondes +
            ". Indica su carpeta con --recursos CARPETA o arranca el editor desde la carpeta "
            "del juego, la que tiene assets/";
    return "";
}

// No display to open the window on: nothing else can be done, nor anything be drawn or freed.
struct SinVentana {};

void abrirVentana(Editor& editor) {
    // Opened hidden, then fitted to the monitor it opened on, then shown: never off the screen.
    SetConfigFlags(FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIDDEN);
    InitWindow(ANCHO_VENTANA_EDITOR, ALTO_VENTANA_EDITOR, TITULO_EDITOR);
    if (!IsWindowReady()) throw SinVentana{};
    const MedidaVentana m = medidaVentana(areaDeTrabajo(GetCurrentMonitor()), marcoDeVentana());
    SetWindowSize(m.ancho, m.alto);
    SetWindowPosition(m.x, m.y);
    SetWindowMinSize(std::min(ANCHO_MINIMO, m.ancho), std::min(ALTO_MINIMO, m.alto));
    ClearWindowState(FLAG_WINDOW_HIDDEN);
    SetExitKey(KEY_NULL); // ESC asks first, like the close button
    SetTargetFPS(FPS_EDITOR);
    InitAudioDevice(); // without a sound device the test play is silent
    cargarRecursos(editor.juego->recursos, editor.carpetaRecursos);
}

void cerrarVentana(Editor& editor) {
    descargarRecursos(editor.juego->recursos);
    CloseAudioDevice();
    CloseWindow();
}
} // namespace

void prepararEditor(Editor& editor, const std::string& ruta) {
    editor.ruta = ruta;
    std::error_code error;
    editor.enDisco = std::filesystem::exists(rutaDe(ruta), error);
    editor.plano = abrirArchivoNivel(ruta);
    editor.guardado = editor.plano;
    editor.deshacer.clear();
    editor.rehacer.clear();
    editor.verificador.pedir(editor.plano);
}

void fotogramaEditor(Editor& editor) {
    if (editor.probando) {
        // A close request is answered by the test play's own update, after the wipe.
        fotogramaPrueba(editor);
        return;
    }
    editor.vista = calcularVista(GetScreenWidth(), GetScreenHeight());
    seguirPublicacion(editor);
    atenderEntrada(editor);
    if (editor.salir || editor.probando) return;
    dibujarEditor(editor);
}

namespace {
// The editor in its window, run by the desktop's frame loop: the window closed once it is left.
class EdicionEnVentana final : public Programa {
  public:
    explicit EdicionEnVentana(Editor& editor) : editor(editor) {}
    std::optional<int> empezar(std::span<const std::string>) override {
        abrirVentana(editor);
        return std::nullopt;
    }
    std::optional<int> fotograma() override {
        if (editor.salir) {
            cerrarVentana(editor);
            return 0;
        }
        fotogramaEditor(editor);
        return std::nullopt;
    }
    int retencionMs() override { return tomarRetencion(editor.juego->escenas); }

  private:
    Editor& editor;
};
} // namespace

int editar(Editor& editor) {
    EdicionEnVentana edicion(editor);
    (void)edicion.empezar({});
    return correrFotogramas(edicion);
}

MedidaVentana medidaVentana(const AreaTrabajo& area, const MarcoVentana& marco) {
    const int libreAncho = std::max(1, area.ancho - marco.izquierda - marco.derecha);
    const int libreAlto = std::max(1, area.alto - marco.arriba - marco.abajo);
    MedidaVentana m;
    m.ancho = std::min(ANCHO_VENTANA_EDITOR, libreAncho);
    m.alto = std::min(ALTO_VENTANA_EDITOR, libreAlto);
    m.x = area.x + marco.izquierda + (libreAncho - m.ancho) / 2;
    m.y = area.y + marco.arriba + (libreAlto - m.alto) / 2;
    return m;
}

int ejecutarEditor(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    const LecturaLinea leida = leerLinea(args);
    if (!leida.error.empty()) {
        errores << nombre() << ": " << leida.error << '\n' << uso();
        return 2;
    }
    const LineaEditor& linea = leida.linea;
    if (linea.ayuda || linea.version) {
        salida << (linea.ayuda ? ayuda() : nombre() + " " + VERSION_EDITOR + "\n");
        return 0;
    }
    // Nothing is opened, nor written, without the pictures to draw it with.
    std::string queja;
    const std::string recursos = buscarRecursos(linea.recursos, queja);
    if (recursos.empty()) {
        errores << nombre() << ": " << queja << '\n';
        return 1;
    }
    Editor editor;
    editor.carpetaRecursos = recursos;
    editor.programaJuego = linea.juego.empty() ? juegoVecino() : linea.juego;
    editor.progresoDelJuego = carpetaProgresoJuegoLanzado(!linea.juego.empty());
    elegirServidor(editor, linea.servidor);
    try {
        abrirRuta(editor, linea.ruta);
    } catch (const ErrorArchivo& error) {
        errores << nombre() << ": " << error.what() << '\n';
        return 1;
    }
    try {
        return editar(editor);
    } catch (const SinVentana&) {
        errores << nombre() << ": no se pudo abrir la ventana\n";
        return 1;
    }
}
