// The browser's entry. The page's animation frame runs the game's frames
// (emscripten_set_main_loop), one per call and none while the display holds its picture; the
// game's end is told to the page, which then shows its end or error page. The page reads when
// the first frame was presented (Module.primerFotograma, since the navigation began) and the
// game's own time per frame: Module.tiempoFotogramas milliseconds over Module.fotogramasMedidos.
// A page put behind another gets no animation frames: the page runs one frame at once instead
// (fotogramaAlOcultarse), so play pauses then with an ordinary frame time.
#include <emscripten.h>

#include <string>
#include <vector>

#include "plataforma/medida_web.h"
#include "plataforma/programa.h"

namespace {
struct Pagina {
    std::unique_ptr<Programa> programa;
    double retenidaHasta = 0; // emscripten_get_now() before which no frame runs
};

Pagina* activa = nullptr; // while the frames run

void terminar(int estado) {
    activa = nullptr;
    emscripten_cancel_main_loop();
    emscripten_force_exit(estado);
}

void fotograma(void* datos) {
    Pagina& pagina = *static_cast<Pagina*>(datos);
    const double inicio = emscripten_get_now();
    if (inicio < pagina.retenidaHasta) return; // the canvas keeps what it shows
    const std::optional<int> fin = pagina.programa->fotograma();
    if (fin) return terminar(*fin);
    notarFotograma(emscripten_get_now() - inicio);
    if (const int ms = pagina.programa->retencionMs())
        pagina.retenidaHasta = emscripten_get_now() + ms;
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fotogramaAlOcultarse() {
    if (activa != nullptr) fotograma(activa);
}

int main(int argc, char** argv) {
    static Pagina pagina{crearPrograma()};
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> fin = pagina.programa->empezar(args)) {
        emscripten_force_exit(*fin);
        return *fin;
    }
    activa = &pagina;
    emscripten_set_main_loop_arg(fotograma, &pagina, 0, 1);
    return 0;
}
