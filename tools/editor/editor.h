// The editor's whole state, one plain record passed to every step: the level and its history,
// the view, the drag under way, the questions asked, the test play's game context and the
// solver's worker.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/juego.h"
#include "plano.h"
#include "plataforma/carpetas.h"
#include "publicacion.h"
#include "verificador.h"
#include "vista.h"

// A platform being dragged: which one, where the pointer holds it, and the level before.
struct Arrastre {
    int indice = -1;
    Vector2 agarre = {0, 0}; // the pointer minus the platform's corner, in level units
    Nivel antes = nivelNuevo();
};

struct Editor {
    explicit Editor(Verificador::Funcion solucionador = comprobarAlcance)
        : verificador(std::move(solucionador)) {}

    std::string ruta;                       // the level file being edited
    std::string carpetaRecursos = "assets"; // where the game's pictures and sounds are
    std::string programaJuego = "juego";    // what F6 runs with the pack's path
    // Where that game keeps its progress, and so the par cache saves add to (nothing: none).
    std::optional<std::string> progresoDelJuego = carpetaProgresoJuegoLanzado(false);

    // The pack the level belongs to (empty when a single file is edited), the level open in it
    // (from 0) and how many it holds in a row.
    std::string paquete;
    int nivelPaquete = 0;
    int nivelesPaquete = 0;
    std::string nombrePaquete; // as its nombre.txt gives it; empty for none

    // F2: the pack's name being typed, in UTF-8, while `nombrando`.
    bool nombrando = false;
    std::string nombreEscrito;

    Nivel plano = nivelNuevo();    // the level as it stands
    Nivel guardado = nivelNuevo(); // the level as it is on disk: unsaved while they differ
    bool enDisco = false;          // false: a new level whose file was never written
    std::vector<Nivel> deshacer, rehacer;

    bool cuadricula = true;
    float desplazamiento = 0; // level x at the page area's left edge
    Vista vista;
    Vector2 cursor = {0, 0}; // the pointer in level units
    Arrastre arrastre;

    std::string mensaje; // the last save's outcome or a refusal, shown under the level
    bool mensajeError = false;
    bool preguntandoSalida = false;
    bool salir = false;
    bool probando = false;         // F5: the game's own frames run instead of the editor's
    PublicacionEditor publicacion; // F7

    // Pictures, sounds and the context the test play runs in, the game's own.
    std::unique_ptr<Juego> juego = std::make_unique<Juego>();
    Verificador verificador; // last: its thread stops before the rest goes
};

inline bool sinGuardar(const Editor& editor) {
    return !(editor.plano == editor.guardado);
}
