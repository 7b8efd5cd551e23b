// Loading writes tens of megabytes of fresh memory (decoded pictures and music, the textures
// and raylib's sound buffers), and every fresh page costs a page fault; on virtual machines
// that fault is dear. So while assets load, every thread shares one heap that keeps what is
// freed and gives its big blocks from the heap too, and the heap's next stretch is advised to
// use huge pages, one fault for 2 MiB. Afterwards the heap goes back to its usual settings and
// returns the pages it no longer uses.
#include "plataforma/monticulo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

int hilosDeCarga() {
#if defined(__EMSCRIPTEN__)
    return 0;
#else
    return 2;
#endif
}

#if defined(__GLIBC__)
namespace {
constexpr std::size_t BYTES_HUGEPAGE = 2 * 1024 * 1024;
constexpr std::size_t BYTES_TRAMO = 30 * 1024 * 1024; // under the largest heap block allowed
constexpr int TRAMOS = 2;
constexpr int UMBRAL_MMAP = 32 * 1024 * 1024;
constexpr int UMBRAL_RECORTE_CARGA = 1024 * 1024 * 1024;
constexpr int UMBRAL_NORMAL = 128 * 1024; // glibc's own starting value for both
} // namespace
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
