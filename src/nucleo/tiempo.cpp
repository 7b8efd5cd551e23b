// The clock's sums and its text.
#include "nucleo/tiempo.h"

#include <cmath>
#include <cstdio>

#include "nucleo/constantes.h"

std::string textoTiempo(double segundos) {
    // Negated so that NaN, which fails every comparison, also becomes 0, as negative times do.
    if (!(segundos > 0)) segundos = 0;
    // Rounded once, before splitting, so the carry reaches the minutes: 59.9996 gives 60000
    // thousandths and shows 1:00.000.
    const long long milesimas = static_cast<long long>(std::llround(segundos * 1000.0));
    char texto[40];
    std::snprintf(texto, sizeof texto, "%lld:%02lld.%03lld", milesimas / 60000,
                  milesimas / 1000 % 60, milesimas % 1000);
    return texto;
}

double tiempoRepeticion(const Repeticion& r) {
    double suma = 0;
    for (const FotogramaGrabado& f : r.fotogramas)
        suma += f.dt;
    return suma;
}

double tiempoFotogramasResolutor(int fotogramas) {
    // Added frame by frame, as multiplying could round differently from tiempoRepeticion.
    const float dt = 1.0f / FPS_RESOLUTOR;
    double suma = 0;
    for (int k = 0; k < fotogramas; ++k)
        suma += dt;
    return suma;
}
