// The frame measures kept on the page's Module object.
#include "plataforma/medida_web.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, notarFotograma, (double msDelPrograma), {
    Module.fotogramas = (Module.fotogramas || 0) + 1;
    if (Module.fotogramas === 1) {
        Module.primerFotograma = performance.now(); // since the navigation began
    } else {
        Module.tiempoFotogramas = (Module.tiempoFotogramas || 0) + msDelPrograma;
        Module.fotogramasMedidos = (Module.fotogramasMedidos || 0) + 1;
    }
});
// clang-format on
