// The desktop's frame loop: one frame per call, raylib's EndDrawing keeping the rate, and the
// display's holds slept between frames.
#include "plataforma/espera.h"
#include "plataforma/programa.h"
#include "plataforma/senales.h"

int correrEnEscritorio(Programa& programa, std::span<const std::string> args) {
    const SenalesDeCierre senales;
    if (const std::optional<int> fin = programa.empezar(args)) return *fin;
    return correrFotogramas(programa);
}

int correrFotogramas(Programa& programa) {
    for (;;) {
        if (const std::optional<int> fin = programa.fotograma()) return *fin;
        if (const int ms = programa.retencionMs()) esperarMilisegundos(ms);
    }
}
