// The desktop game's entry, on Linux and on Windows.
#include <string>
#include <vector>

#include "plataforma/proceso.h"
#include "plataforma/programa.h"
#include "plataforma/ventana.h"

// Runs the program on arguments that situarJuego may have rewritten, so that call comes first; an
// abandoned program has its devices closed and ends here without destructors.
int main(int argc, char** argv) {
    std::vector<std::string> args = argumentosDelProceso(argc, argv);
    situarJuego(args);
    const std::unique_ptr<Programa> programa = crearPrograma();
    const int estado = correrEnEscritorio(*programa, args);
    if (programa->abandonado()) {
        cerrarDispositivosAbandonados();
        terminarAlInstante(estado);
    }
    return estado;
}
