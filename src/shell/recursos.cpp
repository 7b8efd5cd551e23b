// The asset catalogue and its loading: files decoded on worker threads, assets made on the
// main thread in catalogue order. A file that cannot be read decodes to nothing and leaves
// the empty value raylib would have given (an empty texture, a silent sound).
#include "shell/recursos.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "shell/juego.h"

namespace {
constexpr int HILOS_DECODIFICACION = 2;
constexpr int TAMANO_FUENTE = 64;
constexpr int NUM_TEXTURAS = 12;
constexpr int NUM_SONIDOS = 7;
constexpr int NUM_SONIDOS_AMBIENTE = 3;
constexpr std::size_t BYTES_PAGINA = 4096;
// How raylib holds a sound: stereo float samples.
constexpr std::size_t BYTES_POR_FOTOGRAMA_SONIDO = 2 * sizeof(float);

// The asset catalogue, in loading order.
constexpr const char* ARCHIVOS_TEXTURAS[NUM_TEXTURAS] = {
    "assets/fondo.png",       "assets/plataforma.png",     "assets/suelo.png",
    "assets/fondoInicio.png", "assets/player1.png",        "assets/player2.png",
    "assets/player3.png",     "assets/player4.png",        "assets/player5.png",
    "assets/player6.png",     "assets/texturaBandera.png", "assets/texturaBotonReinicio.png",
};
Texture2D* destinoTextura(Juego& juego, int i) {
    Texture2D* const destinos[NUM_TEXTURAS] = {
        &juego.texturaFondo,       &juego.texturaPlataforma,  &juego.texturaSuelo,
        &juego.fondoInicio,        &juego.texturasJugador[0], &juego.texturasJugador[1],
        &juego.texturasJugador[2], &juego.texturasJugador[3], &juego.texturasJugador[4],
        &juego.texturasJugador[5], &juego.texturaBandera,     &juego.texturaBotonReinicio,
    };
    return destinos[i];
}

// The first three make the music group, the last four the effects group.
struct SonidoCatalogo {
    const char* archivo;
    Sound Juego::*destino;
};
constexpr SonidoCatalogo SONIDOS[NUM_SONIDOS] = {
    {"assets/sonidoAmbiente.mp3", &Juego::sonidoAmbiente},
    {"assets/inicio.mp3", &Juego::sonidoInicio},
    {"assets/sonidoMenu.mp3", &Juego::sonidoMenu},
    {"assets/atravesar.wav", &Juego::sonidoAtravesar},
    {"assets/jump3.wav", &Juego::sonidoSalto},
    {"assets/shoot.wav", &Juego::sonidoDisparo},
    {"assets/sonidoBalaVacio.mp3", &Juego::sonidoBalaVacio},
};

struct FuenteCatalogo {
    const char* archivo;
    Font Juego::*destino;
};
constexpr FuenteCatalogo FUENTES[] = {
    {"assets/ancient.ttf", &Juego::fuenteTitulo},
    {"assets/firma2.ttf", &Juego::fuenteFirma},
    {"assets/emojis.ttf", &Juego::fuenteEmojis},
};

// Every fresh page of memory costs a page fault the first time it is written, and on virtual
// machines that fault is dear: the textures and the three pieces of music are new buffers of
// megabytes written on the main thread. So while assets load, the whole process shares one heap
// that keeps what is freed, and a worker writes, ahead of the main thread, a spare block as big
// as the largest picture and another as big as the largest sound; the main thread frees each
// just before it makes that kind of asset, and raylib's buffers are cut from pages already
// there. Afterwards the heap goes back to its usual settings and returns spare pages.
constexpr int UMBRAL_MMAP = 32 * 1024 * 1024;
constexpr int UMBRAL_RECORTE_CARGA = 1024 * 1024 * 1024;
constexpr int UMBRAL_NORMAL = 128 * 1024; // glibc's own starting value for both
constexpr std::size_t HOLGURA_RESERVA = 256 * 1024;

void montarMonticuloDeCarga() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, UMBRAL_MMAP);
    mallopt(M_TRIM_THRESHOLD, UMBRAL_RECORTE_CARGA);
#endif
}

void restaurarMonticulo() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, UMBRAL_NORMAL);
    mallopt(M_TRIM_THRESHOLD, UMBRAL_NORMAL);
    malloc_trim(0);
#endif
}

// A block whose every page has been written once.
void* bloqueEscrito(std::size_t bytes) {
    auto* bloque = static_cast<unsigned char*>(std::malloc(bytes));
    if (bloque == nullptr) return nullptr;
    for (std::size_t i = 0; i < bytes; i += BYTES_PAGINA)
        static_cast<volatile unsigned char*>(bloque)[i] = 0;
    return bloque;
}

std::size_t bytesImagen(const Image& i) {
    return i.data ? static_cast<std::size_t>(i.width) * static_cast<std::size_t>(i.height) * 4 : 0;
}
std::size_t bytesSonido(const Wave& o) {
    return o.data ? std::size_t{o.frameCount} * BYTES_POR_FOTOGRAMA_SONIDO : 0;
}

enum class Tipo { Imagen, Onda, Reserva };

// One task for the workers, in order: the textures' pictures, the spare block for the
// textures, the sounds' waves, the spare block for the sounds.
struct Ranura {
    Tipo tipo;
    const char* archivo = nullptr;
    Image imagen = {};
    Wave onda = {};
    void* reserva = nullptr;
    bool lista = false;  // done (a file that cannot be read decodes to nothing)
    bool tomada = false; // taken by the main thread
};
constexpr std::size_t RESERVA_TEXTURAS = NUM_TEXTURAS;
constexpr std::size_t PRIMER_SONIDO = NUM_TEXTURAS + 1;
constexpr std::size_t RESERVA_SONIDOS = PRIMER_SONIDO + NUM_SONIDOS;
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
            Ranura& r = ranuras[i];
            Image imagen = {};
            Wave onda = {};
            void* reserva = nullptr;
            if (r.tipo == Tipo::Imagen) imagen = LoadImage(r.archivo);
            if (r.tipo == Tipo::Onda) onda = LoadWave(r.archivo);
            if (r.tipo == Tipo::Reserva) {
                const std::size_t bytes = mayorDeLasAnteriores(i);
                if (bytes > 0) reserva = bloqueEscrito(bytes + bytes / 16 + HOLGURA_RESERVA);
            }
            {
                std::lock_guard<std::mutex> l(cerrojo);
                r.imagen = imagen;
                r.onda = onda;
                // Too late for the main thread, which has gone past: no use keeping it.
                if (r.tomada)
                    std::free(reserva);
                else
                    r.reserva = reserva;
                r.lista = true;
            }
            avisoLista.notify_all();
        }
    }

    // The largest buffer raylib will make from the pictures or waves before task i.
    std::size_t mayorDeLasAnteriores(std::size_t i) {
        std::unique_lock<std::mutex> l(cerrojo);
        std::size_t mayor = 0;
        for (std::size_t k = i; k-- > 0 && ranuras[k].tipo != Tipo::Reserva;) {
            avisoLista.wait(l, [&] { return ranuras[k].lista || cancelada; });
            if (cancelada) return 0;
            mayor = std::max(mayor, ranuras[k].tipo == Tipo::Imagen ? bytesImagen(ranuras[k].imagen)
                                                                    : bytesSonido(ranuras[k].onda));
        }
        return mayor;
    }

    Ranura& esperar(std::size_t i) {
        std::unique_lock<std::mutex> l(cerrojo);
        avisoLista.wait(l, [&] { return ranuras[i].lista; });
        ranuras[i].tomada = true;
        return ranuras[i];
    }

    // Hands a spare block back to the heap if it is ready; never waits for it.
    void soltarReserva(std::size_t i) {
        std::lock_guard<std::mutex> l(cerrojo);
        ranuras[i].tomada = true;
        std::free(ranuras[i].reserva);
        ranuras[i].reserva = nullptr;
    }
};

CargaRecursos::CargaRecursos() : estado(std::make_unique<Estado>()) {
    montarMonticuloDeCarga();
    for (const char* archivo : ARCHIVOS_TEXTURAS)
        estado->ranuras.push_back({Tipo::Imagen, archivo});
    estado->ranuras.push_back({Tipo::Reserva});
    for (const SonidoCatalogo& s : SONIDOS)
        estado->ranuras.push_back({Tipo::Onda, s.archivo});
    estado->ranuras.push_back({Tipo::Reserva});
    for (int i = 0; i < HILOS_DECODIFICACION; ++i)
        estado->hilos.emplace_back([this] { estado->trabajar(); });
}

CargaRecursos::~CargaRecursos() {
    {
        std::lock_guard<std::mutex> l(estado->cerrojo);
        estado->cancelada = true;
    }
    estado->avisoLista.notify_all();
    for (std::thread& h : estado->hilos)
        h.join();
    for (Ranura& r : estado->ranuras) {
        if (!r.lista || r.tomada) continue;
        if (r.tipo == Tipo::Imagen) UnloadImage(r.imagen);
        if (r.tipo == Tipo::Onda) UnloadWave(r.onda);
        std::free(r.reserva);
    }
    restaurarMonticulo();
}

// As LoadTexture does: no texture from a picture that could not be read.
void CargaRecursos::cargarTexturas(Juego& juego) {
    estado->soltarReserva(RESERVA_TEXTURAS);
    for (int i = 0; i < NUM_TEXTURAS; ++i) {
        Image imagen = estado->esperar(i).imagen;
        if (imagen.data == nullptr) continue;
        *destinoTextura(juego, i) = LoadTextureFromImage(imagen);
        UnloadImage(imagen);
    }
}

// As LoadSound does; each group entry is a copy of the same sound handle, so its volume is
// that sound's volume.
void CargaRecursos::cargarSonidos(Juego& juego) {
    estado->soltarReserva(RESERVA_SONIDOS);
    for (int i = 0; i < NUM_SONIDOS; ++i) {
        Wave onda = estado->esperar(PRIMER_SONIDO + i).onda;
        juego.*SONIDOS[i].destino = LoadSoundFromWave(onda);
        UnloadWave(onda);
        if (i == NUM_SONIDOS_AMBIENTE - 1)
            for (int k = 0; k < NUM_SONIDOS_AMBIENTE; ++k)
                juego.sonidosAmbiente[k] = juego.*SONIDOS[k].destino;
    }
    for (int k = NUM_SONIDOS_AMBIENTE; k < NUM_SONIDOS; ++k)
        juego.sonidosEfectos[k - NUM_SONIDOS_AMBIENTE] = juego.*SONIDOS[k].destino;
}

void CargaRecursos::cargarFuentes(Juego& juego) {
    for (const FuenteCatalogo& f : FUENTES) {
        Font& fuente = juego.*f.destino;
        fuente = LoadFontEx(f.archivo, TAMANO_FUENTE, nullptr, 0);
        SetTextureFilter(fuente.texture, TEXTURE_FILTER_BILINEAR);
    }
}
