// Timing report for the benchmark. Linked only into the benchmark's builds, with the linker's
// --wrap, so the game's own code runs exactly as shipped: each wrapped raylib call notes when it
// returned, and at the first presented frame the report goes to the file named by
// BENCH_INFORME (milliseconds since BENCH_T0, the launcher's CLOCK_MONOTONIC in nanoseconds).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "raylib.h"

namespace {
enum Suceso { VENTANA, AUDIO, TEXTURA, SONIDO, FILTRO };

struct Marca {
    Suceso suceso;
    long long ns;
    double cpu;
};

std::mutex cerrojo;
std::vector<Marca> marcas;
bool informado = false;

long long ahora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// CPU time of the whole process (every thread, raylib's and Mesa's included) so far.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void marcar(Suceso s) {
    const long long t = ahora();
    std::lock_guard<std::mutex> l(cerrojo);
    marcas.push_back({s, t, cpuMs()});
}

long long memoriaResidenteKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char linea[256];
    long long kb = -1;
    while (std::fgets(linea, sizeof linea, f))
        if (std::strncmp(linea, "VmRSS:", 6) == 0) kb = std::atoll(linea + 6);
    std::fclose(f);
    return kb;
}

// Stage ends: the window and the audio device; the last texture made before the first sound
// (font atlases come later); the last sound; the last texture filter (one follows each font).
void informar(long long fin) {
    const char* destino = std::getenv("BENCH_INFORME");
    const char* origen = std::getenv("BENCH_T0");
    if (!destino || !origen) return;
    const long long t0 = std::atoll(origen);
    long long ventana = -1, audio = -1, texturas = -1, sonidos = -1, fuentes = -1;
    double cpuVentana = -1, cpuAudio = -1, cpuTexturas = -1, cpuSonidos = -1, cpuFuentes = -1;
    bool haySonido = false;
    for (const Marca& m : marcas) {
        switch (m.suceso) {
        case VENTANA:
            ventana = m.ns;
            cpuVentana = m.cpu;
            break;
        case AUDIO:
            audio = m.ns;
            cpuAudio = m.cpu;
            break;
        case TEXTURA:
            if (haySonido) break;
            texturas = m.ns;
            cpuTexturas = m.cpu;
            break;
        case SONIDO:
            haySonido = true;
            sonidos = m.ns;
            cpuSonidos = m.cpu;
            break;
        case FILTRO:
            fuentes = m.ns;
            cpuFuentes = m.cpu;
            break;
        }
    }
    auto ms = [t0](long long ns) { return ns < 0 ? -1.0 : (ns - t0) / 1e6; };
    FILE* f = std::fopen(destino, "w");
    if (!f) return;
    std::fprintf(f,
                 "ventana=%.2f\naudio=%.2f\ntexturas=%.2f\nsonidos=%.2f\nfuentes=%.2f\n"
                 "fotograma=%.2f\nmemoria_kb=%lld\ncpu=%.2f\ncpu_ventana=%.2f\n"
                 "cpu_audio=%.2f\ncpu_texturas=%.2f\ncpu_sonidos=%.2f\ncpu_fuentes=%.2f\n",
                 ms(ventana), ms(audio), ms(texturas), ms(sonidos), ms(fuentes), ms(fin),
                 memoriaResidenteKb(), cpuMs(), cpuVentana, cpuAudio, cpuTexturas, cpuSonidos,
                 cpuFuentes);
    std::fclose(f);
}
} // namespace

extern "C" {
void __real_InitWindow(int ancho, int alto, const char* titulo);
void __real_InitAudioDevice(void);
Texture2D __real_LoadTexture(const char* archivo);
Texture2D __real_LoadTextureFromImage(Image imagen);
Sound __real_LoadSound(const char* archivo);
Sound __real_LoadSoundFromWave(Wave onda);
void __real_SetTextureFilter(Texture2D textura, int filtro);
void __real_EndDrawing(void);

void __wrap_InitWindow(int ancho, int alto, const char* titulo) {
    __real_InitWindow(ancho, alto, titulo);
    marcar(VENTANA);
}
void __wrap_InitAudioDevice(void) {
    __real_InitAudioDevice();
    marcar(AUDIO);
}
Texture2D __wrap_LoadTexture(const char* archivo) {
    Texture2D t = __real_LoadTexture(archivo);
    marcar(TEXTURA);
    return t;
}
Texture2D __wrap_LoadTextureFromImage(Image imagen) {
    Texture2D t = __real_LoadTextureFromImage(imagen);
    marcar(TEXTURA);
    return t;
}
Sound __wrap_LoadSound(const char* archivo) {
    Sound s = __real_LoadSound(archivo);
    marcar(SONIDO);
    return s;
}
Sound __wrap_LoadSoundFromWave(Wave onda) {
    Sound s = __real_LoadSoundFromWave(onda);
    marcar(SONIDO);
    return s;
}
void __wrap_SetTextureFilter(Texture2D textura, int filtro) {
    __real_SetTextureFilter(textura, filtro);
    marcar(FILTRO);
}
// The first presented frame ends the run: the report is written and the process leaves at once.
void __wrap_EndDrawing(void) {
    __real_EndDrawing();
    if (informado) return;
    informado = true;
    informar(ahora());
    std::fflush(nullptr);
    _exit(0);
}
}
