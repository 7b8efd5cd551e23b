// The browser's turn after every presented frame. The game's frame loops block, as on the
// desktop; on the web a page that never returns to the browser hangs, so the link wraps raylib's
// EndDrawing (-Wl,--wrap=EndDrawing, web build only) and each frame ends by waiting, through
// ASYNCIFY, for the browser's next paint, with a tenth of a second at most while the tab is
// hidden. The page reads when the first frame was presented (Module.primerFotograma) and the
// game's own time per frame: Module.tiempoFotogramas milliseconds over Module.fotogramasMedidos.
#include <emscripten.h>

extern "C" void __real_EndDrawing(void);

namespace {
// Hands the browser its turn and counts the milliseconds the game itself spent on the frame.
// clang-format off
EM_ASYNC_JS(void, cederAlNavegador, (), {
    var ahora = performance.now();
    if (Module.finFotograma !== undefined) {
        Module.tiempoFotogramas = (Module.tiempoFotogramas || 0) + (ahora - Module.finFotograma);
        Module.fotogramasMedidos = (Module.fotogramasMedidos || 0) + 1;
    }
    Module.fotogramas = (Module.fotogramas || 0) + 1;
    if (Module.fotogramas === 1) Module.primerFotograma = ahora; // since the navigation began
    await new Promise(function(listo) {
        requestAnimationFrame(listo);
        setTimeout(listo, 100);
    });
    Module.finFotograma = performance.now();
});
// clang-format on
} // namespace

extern "C" void __wrap_EndDrawing(void) {
    __real_EndDrawing();
    cederAlNavegador();
}
