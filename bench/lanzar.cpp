// Starts a program with the moment of launch in BENCH_T0 (CLOCK_MONOTONIC, nanoseconds), so
// the program's timing report counts from before exec; waits for it, at most a bounded time.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: lanzar SEGUNDOS PROGRAMA [ARGUMENTOS...]\n");
        return 2;
    }
    const int segundos = std::stoi(argv[1]);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const std::string t0 = std::to_string(t.tv_sec * 1000000000LL + t.tv_nsec);
    setenv("BENCH_T0", t0.c_str(), 1);
    const pid_t hijo = fork();
    if (hijo == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int estado = 0;
    for (int i = 0; i < segundos * 100; ++i) {
        if (waitpid(hijo, &estado, WNOHANG) == hijo)
            return WIFEXITED(estado) ? WEXITSTATUS(estado) : 1;
        usleep(10000);
    }
    kill(hijo, SIGKILL);
    waitpid(hijo, &estado, 0);
    return 1;
}
