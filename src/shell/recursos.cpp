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

#include "base/juego.h"
#include "data/catalogo.h"
#include "plataforma/monticulo.h"
#include "plataforma/prioridad.h"

namespace {
constexpr int TAMANO_FUENTE = 64;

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
    for (int i = 0; i < hilosDeCarga(); ++i)
        estado->hilos.emplace_back([this] {
            // On a shared core the window opening goes first: nothing waits on these until then.
            bajarPrioridadDelHilo();
            estado->trabajar();
        });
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
        TEXTURAS[i].destino(juego.recursos) = LoadTextureFromImage(imagen);
        UnloadImage(imagen);
    }
}

// As LoadSound does; each group entry is a copy of the same sound handle, so its volume is
// that sound's volume.
void CargaRecursos::cargarSonidos(Juego& juego) {
    for (int i = 0; i < NUM_SONIDOS; ++i) {
        Wave onda = estado->esperar(NUM_TEXTURAS + i).onda;
        juego.recursos.*SONIDOS[i].destino = LoadSoundFromWave(onda);
        UnloadWave(onda);
    }
    agruparSonidos(juego.recursos);
}

void CargaRecursos::cargarFuentes(Juego& juego) {
    for (const FuenteCatalogo& f : FUENTES) {
        Font& fuente = juego.recursos.*f.destino;
        fuente = LoadFontEx(f.archivo, TAMANO_FUENTE, nullptr, 0);
        SetTextureFilter(fuente.texture, TEXTURE_FILTER_BILINEAR);
    }
}
