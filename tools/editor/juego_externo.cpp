// The real game started from the editor with the pack's path, as its own process; the editor
// waits for it and draws nothing meanwhile.
#include "juego_externo.h"

#include <string>

#include "editor.h"
#include "plataforma/lanzar.h"

int jugarEnElJuego(Editor& editor) {
    if (sinGuardar(editor)) {
        editor.mensaje = "Hay cambios sin guardar: Ctrl+S antes de jugar el paquete";
        editor.mensajeError = true;
        return -1;
    }
    const std::string& ruta = editor.paquete.empty() ? editor.ruta : editor.paquete;
    std::string motivo;
    const int salida = ejecutarYEsperar(editor.programaJuego, {ruta}, motivo);
    if (salida < 0) {
        editor.mensaje = "No se pudo abrir el juego " + editor.programaJuego + ": " + motivo;
        editor.mensajeError = true;
        return -1;
    }
    editor.mensaje = "El juego terminó (estado " + std::to_string(salida) + ")";
    editor.mensajeError = salida != 0;
    return salida;
}
