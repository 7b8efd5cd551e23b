// The pack being edited: which of its levels is open, moving between them and adding the next.
// Every level file is written only through the editor's own safe save.
#include "paquete.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "archivo.h"
#include "edicion.h"
#include "nucleo/carpeta_paquete.h"
#include "nucleo/disco.h"
#include "nucleo/motivo_sistema.h"
#include "nucleo/reemplazo.h"
#include "editor.h"
#include "principal.h"
#include "nucleo/ruta.h"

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
    return (rutaDe(carpeta) / nombreNivelPaquete(k)).string();
}

void abrirRuta(Editor& editor, const std::string& ruta) {
    std::error_code error;
    if (!std::filesystem::is_directory(rutaDe(ruta), error)) {
        editor.paquete.clear();
        prepararEditor(editor, ruta);
        return;
    }
    editor.paquete = ruta;
    const CarpetaPaquete leida = leerCarpetaPaquete(rutaDe(ruta));
    // The levels in a row from archivonivel0.dat, by the game's own rule.
    editor.nivelesPaquete = std::min(leida.regla.seguidos, MAX_NIVELES_PAQUETE);
    editor.nombrePaquete = leida.nombre;
    if (editor.nivelesPaquete == 0) {
        guardarArchivoNivel(rutaNivel(ruta, 0), nivelNuevo(), copiasDelEditor(editor));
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
        guardarArchivoNivel(rutaNivel(editor.paquete, k), nivelNuevo(), copiasDelEditor(editor));
    } catch (const ErrorArchivo& error) {
        editor.mensaje = std::string("No se pudo añadir el nivel: ") + error.what();
        editor.mensajeError = true;
        return false;
    }
    editor.nivelesPaquete = k + 1;
    abrirNivel(editor, k);
    decirNivel(editor, "Añadido el ");
    return true;
}

bool empezarNombre(Editor& editor) {
    if (editor.paquete.empty()) {
        editor.mensaje = "Solo un paquete tiene nombre: abre su carpeta en el editor";
        editor.mensajeError = true;
        return false;
    }
    editor.nombrando = true;
    editor.nombreEscrito = editor.nombrePaquete;
    editor.mensaje.clear();
    return true;
}

bool cabeEnElNombre(const std::string& texto, const std::string& anadido) {
    if (texto.empty() && anadido == " ") return false; // the rule drops it anyway
    // The rule takes the text whole: nothing is cut. A space counts only when something can
    // still follow it, which the rule, ending names on what is not a space, would keep.
    const std::string prueba = texto + anadido + (anadido == " " ? "x" : "");
    return nombreDePaquete(prueba) == prueba;
}

void escribirNombrePaquete(const std::string& carpeta, const std::string& texto) {
    namespace fs = std::filesystem;
    const std::string nombre = nombreDePaquete(texto);
    const std::string ruta = (rutaDe(carpeta) / ARCHIVO_NOMBRE_PAQUETE).string();
    if (nombre.empty()) {
        // No name: no file, rather than an empty one.
        std::error_code error;
        fs::remove(rutaDe(ruta), error);
        if (error)
            throw ErrorArchivo("no se puede borrar " + ruta + ": " + motivoSistema(error.value()));
        return;
    }
    const std::string linea = nombre + "\n";
    const std::span<const std::uint8_t> trozos[] = {
        {reinterpret_cast<const std::uint8_t*>(linea.data()), linea.size()}};
    DetallesArchivo info;
    const bool existia = disco().detallesDeRuta(ruta.c_str(), info) && info.regular;
    try {
        reemplazarArchivo(ruta, trozos, 0644, existia ? &info : nullptr);
    } catch (const ErrorReemplazo& e) {
        throw ErrorArchivo(e.what());
    }
}

bool terminarNombre(Editor& editor, bool guardar) {
    editor.nombrando = false;
    if (!guardar) return false;
    try {
        escribirNombrePaquete(editor.paquete, editor.nombreEscrito);
    } catch (const ErrorArchivo& error) {
        editor.mensaje = std::string("No se pudo guardar el nombre: ") + error.what();
        editor.mensajeError = true;
        return false;
    }
    editor.nombrePaquete = nombreDePaquete(editor.nombreEscrito);
    editor.mensaje = editor.nombrePaquete.empty()
                         ? "El paquete ya no tiene nombre"
                         : "Nombre del paquete guardado: «" + editor.nombrePaquete + "»";
    editor.mensajeError = false;
    return true;
}
