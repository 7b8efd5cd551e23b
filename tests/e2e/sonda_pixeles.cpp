// Watches a few pixels of the X screen and prints each change with its time, for end-to-end
// checks of things too quick for a screenshot (the page wipe lasts well under a second).
// Usage: sonda_pixeles SEGUNDOS X,Y [X,Y ...]
// Prints "0 i r,g,b" for every point at the start, then "ms i r,g,b" whenever point i changes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {
struct Punto {
    int x, y;
    unsigned long color;
};

constexpr auto INTERVALO = std::chrono::milliseconds(2);

unsigned long leer(Display* pantalla, Window raiz, int x, int y) {
    XImage* imagen = XGetImage(pantalla, raiz, x, y, 1, 1, AllPlanes, ZPixmap);
    if (imagen == nullptr) return ~0UL;
    const unsigned long valor = XGetPixel(imagen, 0, 0);
    XDestroyImage(imagen);
    return valor;
}

void escribir(long ms, std::size_t i, unsigned long c) {
    std::printf("%ld %zu %lu,%lu,%lu\n", ms, i, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: sonda_pixeles SEGUNDOS X,Y [X,Y ...]\n");
        return 2;
    }
    const double segundos = std::stod(argv[1]);
    std::vector<Punto> puntos;
    for (int a = 2; a < argc; ++a) {
        Punto p{};
        if (std::sscanf(argv[a], "%d,%d", &p.x, &p.y) != 2) {
            std::fprintf(stderr, "punto no válido: %s\n", argv[a]);
            return 2;
        }
        puntos.push_back(p);
    }
    Display* pantalla = XOpenDisplay(nullptr);
    if (pantalla == nullptr) {
        std::fprintf(stderr, "no se pudo abrir la pantalla\n");
        return 1;
    }
    const Window raiz = DefaultRootWindow(pantalla);
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        puntos[i].color = leer(pantalla, raiz, puntos[i].x, puntos[i].y);
        escribir(0, i, puntos[i].color);
    }
    const auto inicio = std::chrono::steady_clock::now();
    const auto fin = inicio + std::chrono::duration<double>(segundos);
    while (std::chrono::steady_clock::now() < fin) {
        for (std::size_t i = 0; i < puntos.size(); ++i) {
            const unsigned long c = leer(pantalla, raiz, puntos[i].x, puntos[i].y);
            if (c == puntos[i].color) continue;
            puntos[i].color = c;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - inicio);
            escribir(static_cast<long>(ms.count()), i, c);
        }
        std::this_thread::sleep_for(INTERVALO);
    }
    XCloseDisplay(pantalla);
    return 0;
}
