// Another program on Linux: posix_spawn, then waitpid.
#include <cerrno>

#include <spawn.h>
#include <sys/wait.h>

#include "nucleo/motivo_sistema.h"
#include "plataforma/lanzar.h"

// Starts the child with this process's environment and blocks until it ends, folding exit code,
// signal or system error into one int.
extern char** environ;

int ejecutarYEsperar(const std::string& programa, const std::vector<std::string>& args,
                     std::string& motivo) {
    // argv needs writable pointers, so it points into these copies.
    std::vector<std::string> copias(args);
    std::string nombre = programa;
    std::vector<char*> argv{nombre.data()};
    for (std::string& a : copias)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        motivo = motivoSistema(error);
        return -1;
    }
    int estado = 0;
    // EINTR only means a signal interrupted the wait, so it starts again.
    while (waitpid(pid, &estado, 0) < 0) {
        if (errno == EINTR) continue;
        motivo = motivoSistema(errno);
        return -1;
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}
