// The real game started from the editor: posix_spawn of the game's program with the pack's path,
// then a wait for it, during which the editor draws nothing.
#include "juego_externo.h"

#include <cerrno>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

#include "nucleo/motivo_sistema.h"
#include "editor.h"

extern char** environ;

int jugarEnElJuego(Editor& editor) {
    if (sinGuardar(editor)) {
        editor.mensaje = "Hay cambios sin guardar: Ctrl+S antes de jugar el paquete";
        editor.mensajeError = true;
        return -1;
    }
    const std::string& ruta = editor.paquete.empty() ? editor.ruta : editor.paquete;
    std::string programa = editor.programaJuego, argumento = ruta;
    char* argv[] = {programa.data(), argumento.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        editor.mensaje = "No se pudo abrir el juego " + programa + ": " + motivoSistema(error);
        editor.mensajeError = true;
        return -1;
    }
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0) {
        if (errno == EINTR) continue;
        editor.mensaje = "No se pudo esperar al juego: " + motivoSistema(errno);
        editor.mensajeError = true;
        return -1;
    }
    const int salida = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    editor.mensaje = "El juego terminó (estado " + std::to_string(salida) + ")";
    editor.mensajeError = salida != 0;
    return salida;
}
