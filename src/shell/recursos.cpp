// The asset catalogue's loading (data/catalogo.h): files decoded on worker threads (on the main
// thread in the browser, which has none), assets made on the main thread in catalogue order. A
// file that cannot be read decodes to nothing and leaves the empty value raylib would have given
// (an empty texture, a silent sound).
#include "shell/recursos.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include "base/juego.h"
#include "data/catalogo.h"

namespace {
#if defined(__EMSCRIPTEN__)
// The web build has no threads (it is built without pthreads): each file is decoded when its
// asset is made.
constexpr int HILOS_DECODIFICACION = 0;
#else
constexpr int HILOS_DECODIFICACION = 2;
#endif
constexpr int TAMANO_FUENTE = 64;

// Loading writes tens of megabytes of fresh memory (decoded pictures and music, the textures
// and raylib's sound buffers), and every fresh page costs a page fault; on virtual machines
// that fault is dear. So while assets load, every thread shares one heap that keeps what is
// freed and gives its big blocks from the heap too, and the heap's next stretch is advised to
// use huge pages, one fault for 2 MiB. Afterwards the heap goes back to its usual settings and
// returns the pages it no longer uses.
#if defined(__GLIBC__)
constexpr std::size_t BYTES_HUGEPAGE = 2 * 1024 * 1024;
constexpr std::size_t BYTES_TRAMO = 30 * 1024 * 1024; // under the largest heap block allowed
constexpr int TRAMOS = 2;
constexpr int UMBRAL_MMAP = 32 * 1024 * 1024;
constexpr int UMBRAL_RECORTE_CARGA = 1024 * 1024 * 1024;
constexpr int UMBRAL_NORMAL = 128 * 1024; // glibc's own starting value for both
#endif

void montarMonticuloDeCarga() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, UMBRAL_MMAP);
    mallopt(M_TRIM_THRESHOLD, UMBRAL_RECORTE_CARGA);
    void* tramos[TRAMOS] = {};
    for (void*& tramo : tramos) {
        tramo = std::malloc(BYTES_TRAMO);
        if (tramo == nullptr) continue;
        const auto inicio = reinterpret_cast<std::uintptr_t>(tramo);
        const std::uintptr_t desde = (inicio + BYTES_HUGEPAGE - 1) & ~(BYTES_HUGEPAGE - 1);
        const std::uintptr_t hasta = (inicio + BYTES_TRAMO) & ~(BYTES_HUGEPAGE - 1);
        if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
    }
    for (int i = TRAMOS; i-- > 0;)
        std::free(tramos[i]);
#endif
}

void restaurarMonticulo() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, UMBRAL_NORMAL);
    mallopt(M_TRIM_THRESHOLD, UMBRAL_NORMAL);
    malloc_trim(0);
#endif
}

// One file to decode: the textures' pictures first, then the sounds' waves.
struct Ranura {
    const char* archivo;
    bool esSonido;
    Image imagen = {};
    Wave onda = {};
    bool lista = false;  // decoded (a file that cannot be read decodes to nothing)
    bool tomada = false; // made into an asset

    void decodificar() {
        if (esSonido)
            onda = LoadWave(archivo);
        else
            imagen = LoadImage(archivo);
        lista = true;
    }
};
} // namespace

struct CargaRecursos::Estado {
    std::vector<Ranura> ranuras;
    std::atomic<std::size_t> siguiente{0};
    std::atomic<bool> cancelada{false};
    std::mutex cerrojo;
    std::condition_variable avisoLista;
    std::vector<std::thread> hilos;

    void trabajar() {
        for (std::size_t i = siguiente++; i < ranuras.size() && !cancelada; i = siguiente++) {
            Ranura hecha{ranuras[i].archivo, ranuras[i].esSonido};
            hecha.decodificar();
            {
                std::lock_guard<std::mutex> l(cerrojo);
                ranuras[i].imagen = hecha.imagen;
                ranuras[i].onda = hecha.onda;
                ranuras[i].lista = true;
            }
            avisoLista.notify_all();
        }
    }

    Ranura& esperar(std::size_t i) {
        if (hilos.empty() && !ranuras[i].lista) ranuras[i].decodificar();
        std::unique_lock<std::mutex> l(cerrojo);
        avisoLista.wait(l, [&] { return ranuras[i].lista; });
        ranuras[i].tomada = true;
        return ranuras[i];
    }
};

CargaRecursos::CargaRecursos() : estado(std::make_unique<Estado>()) {
    montarMonticuloDeCarga();
    for (const TexturaCatalogo& t : TEXTURAS)
        estado->ranuras.push_back({t.archivo, false});
    for (const SonidoCatalogo& s : SONIDOS)
        estado->ranuras.push_back({s.archivo, true});
    for (int i = 0; i < HILOS_DECODIFICACION; ++i)
        estado->hilos.emplace_back([this] { estado->trabajar(); });
}

CargaRecursos::~CargaRecursos() {
    estado->cancelada = true;
    for (std::thread& h : estado->hilos)
        h.join();
    for (Ranura& r : estado->ranuras) {
        if (!r.lista || r.tomada) continue;
        if (r.esSonido)
            UnloadWave(r.onda);
        else
            UnloadImage(r.imagen);
    }
    restaurarMonticulo();
}

// As LoadTexture does: no texture from a picture that could not be read.
void CargaRecursos::cargarTexturas(Juego& juego) {
    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        Image imagen = estado->esperar(i).imagen;
        if (imagen.data == nullptr) continue;
        TEXTURAS[i].destino(juego) = LoadTextureFromImage(imagen);
        UnloadImage(imagen);
    }
}

// As LoadSound does; each group entry is a copy of the same sound handle, so its volume is
// that sound's volume.
void CargaRecursos::cargarSonidos(Juego& juego) {
    for (int i = 0; i < NUM_SONIDOS; ++i) {
        Wave onda = estado->esperar(NUM_TEXTURAS + i).onda;
        juego.*SONIDOS[i].destino = LoadSoundFromWave(onda);
        UnloadWave(onda);
    }
    agruparSonidos(juego);
}

void CargaRecursos::cargarFuentes(Juego& juego) {
    for (const FuenteCatalogo& f : FUENTES) {
        Font& fuente = juego.*f.destino;
        fuente = LoadFontEx(f.archivo, TAMANO_FUENTE, nullptr, 0);
        SetTextureFilter(fuente.texture, TEXTURE_FILTER_BILINEAR);
    }
}
