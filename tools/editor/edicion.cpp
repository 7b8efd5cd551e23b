// The editing operations and their undo history: whole-level snapshots, since levels are small.
#include "edicion.h"

#include <filesystem>

#include "archivo.h"
#include "copias.h"
#include "par.h"
#include "nucleo/ruta.h"

// Edits build a changed copy of the level and hand it to cambiar, which files the old level for
// undo, empties redo and sends the new one to the solver. Dragging is the exception: while the
// pointer moves, the level is rewritten in place with no history, and only the drop passes through
// cambiar. Undo and redo move whole levels between two stacks with the present one in between.
// Saving ends a drag, refuses or writes the level, then adds the solver's verdict to the message.
void cambiar(Editor& editor, Nivel nuevo, const Nivel& antes) {
    // An edit that changes nothing, such as a platform dropped where it was picked up, leaves no
    // undo step and keeps redo.
    if (nuevo == antes) return;
    editor.deshacer.push_back(antes);
    editor.rehacer.clear();
    editor.plano = std::move(nuevo);
    editor.mensaje.clear();
    editor.verificador.pedir(editor.plano);
}

void cambiar(Editor& editor, Nivel nuevo) {
    const Nivel antes = editor.plano;
    cambiar(editor, std::move(nuevo), antes);
}

void colocarPlataforma(Editor& editor, Vector2 punto) {
    Nivel nuevo = editor.plano;
    nuevo.plataformas.push_back(aPunto(ajustar(punto, editor.cuadricula)));
    cambiar(editor, std::move(nuevo));
}

void borrarPlataforma(Editor& editor, int indice) {
    if (indice < 0 || indice >= static_cast<int>(editor.plano.plataformas.size())) return;
    Nivel nuevo = editor.plano;
    nuevo.plataformas.erase(nuevo.plataformas.begin() + indice);
    cambiar(editor, std::move(nuevo));
}

void ponerBandera(Editor& editor, Vector2 punto) {
    Nivel nuevo = editor.plano;
    nuevo.bandera = aPunto(ajustar(punto, editor.cuadricula));
    cambiar(editor, std::move(nuevo));
}

// The index must be valid, as nothing checks it here. The grip keeps the platform from jumping to
// the pointer: held at x 130 with its corner at 100, the grip is 30, so a pointer at 150 puts the
// corner at 120 before the grid.
void empezarArrastre(Editor& editor, int indice, Vector2 punto) {
    const Punto esquina = editor.plano.plataformas[static_cast<std::size_t>(indice)];
    editor.arrastre = {indice, {punto.x - esquina.x, punto.y - esquina.y}, editor.plano};
}

void seguirArrastre(Editor& editor, Vector2 punto) {
    Arrastre& a = editor.arrastre;
    if (a.indice < 0) return;
    editor.plano.plataformas[static_cast<std::size_t>(a.indice)] =
        aPunto(ajustar({punto.x - a.agarre.x, punto.y - a.agarre.y}, editor.cuadricula));
}

void soltarArrastre(Editor& editor) {
    Arrastre& a = editor.arrastre;
    if (a.indice < 0) return;
    a.indice = -1;
    const Nivel movido = editor.plano;
    editor.plano = a.antes;
    cambiar(editor, movido, a.antes);
}

bool deshacer(Editor& editor) {
    // A drag holds an index into the present level; swapping the level under it could leave that
    // index past the end.
    if (editor.deshacer.empty() || editor.arrastre.indice >= 0) return false;
    // With A and B in undo and C on screen, this leaves A in undo, B on screen and C in redo.
    editor.rehacer.push_back(std::move(editor.plano));
    editor.plano = std::move(editor.deshacer.back());
    editor.deshacer.pop_back();
    editor.mensaje.clear();
    editor.verificador.pedir(editor.plano);
    return true;
}

bool rehacer(Editor& editor) {
    if (editor.rehacer.empty() || editor.arrastre.indice >= 0) return false;
    editor.deshacer.push_back(std::move(editor.plano));
    editor.plano = std::move(editor.rehacer.back());
    editor.rehacer.pop_back();
    editor.mensaje.clear();
    editor.verificador.pedir(editor.plano);
    return true;
}

std::string copiasDelEditor(const Editor& editor) {
    return carpetaCopias(editor.paquete.empty() ? editor.ruta : editor.paquete);
}

bool guardar(Editor& editor) {
    if (editor.arrastre.indice >= 0) soltarArrastre(editor);
    // Set ahead so that every early return shows as an error, the solver's warnings included,
    // though those return true.
    editor.mensajeError = true;
    const std::string problema = problemaParaEntregar(editor.plano);
    if (!problema.empty()) {
        editor.mensaje = "No se guarda: " + problema;
        return false;
    }
    std::string aviso;
    try {
        aviso = guardarArchivoNivel(editor.ruta, editor.plano, copiasDelEditor(editor));
    } catch (const ErrorArchivo& error) {
        editor.mensaje = std::string("No se pudo guardar: ") + error.what();
        return false;
    }
    // Only reached once the file is written, so a failed save still counts as unsaved changes.
    editor.guardado = editor.plano;
    editor.enDisco = true;
    guardarParDeNivel(editor.progresoDelJuego, editor.ruta, editor.verificador.estado(),
                      editor.verificador.ruta());
    editor.mensaje = "Guardado " + rutaDe(editor.ruta).filename().string();
    if (!aviso.empty()) editor.mensaje += ". Aviso: " + aviso;
    switch (editor.verificador.estado()) {
    case Alcance::Inalcanzable:
        editor.mensaje += ". Aviso: el resolutor no encuentra camino hasta la bandera";
        return true;
    case Alcance::SinRespuesta:
        editor.mensaje += ". Aviso: el resolutor no halla camino hasta la bandera en su límite";
        return true;
    case Alcance::Calculando:
        editor.mensaje += " (el resolutor aún busca un camino)";
        break;
    default:
        break;
    }
    editor.mensajeError = !aviso.empty();
    return true;
}
