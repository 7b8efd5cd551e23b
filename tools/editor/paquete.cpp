// The pack being edited: which of its levels is open, moving between them and adding the next.
// Every level file is written only through the editor's own safe save.
#include "paquete.h"

#include <filesystem>
#include <system_error>

#include "archivo.h"
#include "nucleo/carpeta_paquete.h"
#include "editor.h"
#include "principal.h"

namespace {
// Nothing is lost by moving: a change not yet saved keeps the editor on its level.
bool sePuedeDejar(Editor& editor) {
    if (!sinGuardar(editor)) return true;
    editor.mensaje = "Hay cambios sin guardar: Ctrl+S antes de cambiar de nivel";
    editor.mensajeError = true;
    return false;
}

void abrirNivel(Editor& editor, int k) {
    prepararEditor(editor, rutaNivel(editor.paquete, k));
    editor.nivelPaquete = k;
    editor.desplazamiento = 0;
    editor.arrastre.indice = -1;
}

void decirNivel(Editor& editor, const std::string& antes) {
    editor.mensaje = antes + "nivel " + std::to_string(editor.nivelPaquete + 1) + " de " +
                     std::to_string(editor.nivelesPaquete);
    editor.mensajeError = false;
}
} // namespace

std::string rutaNivel(const std::string& carpeta, int k) {
    return (std::filesystem::path(carpeta) / nombreNivelPaquete(k)).string();
}

int nivelesEnCarpeta(const std::string& carpeta) {
    int n = 0;
    std::error_code error;
    while (n < MAX_NIVELES_PAQUETE && std::filesystem::exists(rutaNivel(carpeta, n), error))
        ++n;
    return n;
}

void abrirRuta(Editor& editor, const std::string& ruta) {
    std::error_code error;
    if (!std::filesystem::is_directory(ruta, error)) {
        editor.paquete.clear();
        prepararEditor(editor, ruta);
        return;
    }
    editor.paquete = ruta;
    editor.nivelesPaquete = nivelesEnCarpeta(ruta);
    if (editor.nivelesPaquete == 0) {
        guardarPlano(rutaNivel(ruta, 0), Plano{});
        editor.nivelesPaquete = 1;
    }
    abrirNivel(editor, 0);
}

bool cambiarNivel(Editor& editor, int paso) {
    if (editor.paquete.empty() || !sePuedeDejar(editor)) return false;
    const int k = editor.nivelPaquete + paso;
    if (k < 0 || k >= editor.nivelesPaquete) return false;
    abrirNivel(editor, k);
    decirNivel(editor, "");
    return true;
}

bool anadirNivel(Editor& editor) {
    if (editor.paquete.empty() || !sePuedeDejar(editor)) return false;
    if (editor.nivelesPaquete >= MAX_NIVELES_PAQUETE) {
        editor.mensaje = "El paquete ya tiene cuatro niveles, los que caben en el juego";
        editor.mensajeError = true;
        return false;
    }
    const int k = editor.nivelesPaquete;
    try {
        guardarPlano(rutaNivel(editor.paquete, k), Plano{});
    } catch (const ErrorArchivo& error) {
        editor.mensaje = std::string("No se pudo anadir el nivel: ") + error.what();
        editor.mensajeError = true;
        return false;
    }
    editor.nivelesPaquete = k + 1;
    abrirNivel(editor, k);
    decirNivel(editor, "Anadido el ");
    return true;
}
