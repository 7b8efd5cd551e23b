// A pack fetched from its exchange into the player's data folder, every file checked against its
// SHA-256, read by the game's reader and the pack's hash worked out again; the folder appears
// whole or not at all, and one already there is not fetched again. Also a record's run to race.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "nucleo/enlace.h"

// Where the downloaded packs go: intercambio/SERVIDOR/HASH in the player's data folder.
std::string carpetaPaqueteDescargado(const std::string& carpetaDatos, const Servidor& s,
                                     const std::string& hash);
// The file in a downloaded pack that says where it came from: its link, one line.
inline constexpr const char* ARCHIVO_ORIGEN = "origen.txt";
// The pack's link when the folder came from an exchange.
std::optional<Enlace> origenDePaquete(const std::string& carpeta);

struct AvanceDescarga {
    int archivo = 0;  // the file being fetched, from 1
    int archivos = 0; // how many (0 until the summary says)
    std::uint64_t bytes = 0, total = 0;
};
using AlAvanzar = std::function<bool(const AvanceDescarga&)>; // false cancels

// The pack's folder (fetched now or found there); ErrorIntercambio "no se pudo descargar el
// paquete: …" when it could not be, with nothing left behind.
std::string descargarPaquete(const std::string& carpetaDatos, const Servidor& s,
                             const std::string& hash, const AlAvanzar& avance = {});

// A run's bytes (GET /api/v1/marcas/HASH), checked against its hash.
std::vector<std::uint8_t> descargarMarca(const Servidor& s, const std::string& hash);

// A record's run to race: its bytes (checked against its hash), the level it is of, and the
// pack that holds that level, downloaded when it is not already there: one in the player's
// folder whose level file is the run's, else the newest pack the server names for the run
// (GET /api/v1/marcas/HASH/paquetes) with the run's level in the run's place. ErrorIntercambio
// "no se pudo descargar la marca: …".
struct MarcaParaCorrer {
    std::string carpeta; // the pack's folder
    int nivel = 0;       // 1 to 4
    std::vector<std::uint8_t> marca;
};
MarcaParaCorrer descargarMarcaParaCorrer(const std::string& carpetaDatos, const Servidor& s,
                                         const std::string& hash, const AlAvanzar& avance = {});

// A download on a worker thread, for a program that draws frames meanwhile: each frame reads its
// progress and, once it is over, the pack's folder (and the run to race) or the message.
class DescargaEnCurso {
  public:
    using Trabajo = std::function<MarcaParaCorrer(const AlAvanzar&)>;
    explicit DescargaEnCurso(Trabajo trabajo);
    ~DescargaEnCurso(); // cancels and waits for the thread
    DescargaEnCurso(const DescargaEnCurso&) = delete;
    DescargaEnCurso& operator=(const DescargaEnCurso&) = delete;

    struct Estado {
        AvanceDescarga avance;
        bool terminada = false;
        MarcaParaCorrer hecho; // once over, on success (a pack's link: its folder alone)
        std::string error;     // once over, on failure
    };
    Estado estado() const;

  private:
    mutable std::mutex cerrojo;
    Estado actual;
    std::atomic<bool> cancelada{false};
    std::thread hilo;
};
