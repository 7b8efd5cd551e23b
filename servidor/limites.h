// Every limit the exchange holds its callers to, each named once: what a request may weigh and
// hold, how long a connection may take, and what the pars' worker may spend on one level.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "nucleo/constantes.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/repeticion.h"

// Names of players and packs, in characters (code points) of valid UTF-8.
inline constexpr std::size_t MAX_NOMBRE_JUGADOR = 32;
inline constexpr std::size_t MAX_NOMBRE_PAQUETE = 64;
// Why a player reports a pack, a level or a run, in characters.
inline constexpr std::size_t MAX_MOTIVO = 500;
// A search in the catalogue, in bytes.
inline constexpr std::size_t MAX_BUSQUEDA = 64;

// A pack holds what the game plays: one to four levels.
inline constexpr std::size_t MAX_NIVELES_PAQUETE = NUM_NIVELES;
// Far more platforms than a level made in the editor has; a level file of at most some 8 KB.
inline constexpr std::int32_t MAX_PLATAFORMAS = 1000;
inline constexpr std::size_t MAX_BYTES_NIVEL = bytePlataforma(MAX_PLATAFORMAS) + BYTES_PUNTO;

// A run of a quarter of an hour at the game's frame rate: some 1 MB of replay.
inline constexpr std::uint32_t MAX_FOTOGRAMAS_MARCA = FPS_JUEGO * 60 * 15;
inline constexpr std::size_t MAX_BYTES_MARCA =
    CABECERA_REPETICION + std::size_t{MAX_FOTOGRAMAS_MARCA} * BYTES_POR_FOTOGRAMA;
// The frame times the game produces (docs/servidor.md says why): it asks for FPS_JUEGO frames a
// second and waits out the rest of each, the web build follows the screen (60 to 360 Hz), the
// solver plays at 1/60 s; a frame shorter than 2 ms is none of them, and one longer than 1/20 s is
// a stall (the window dragged, the machine swapping), not a frame anybody played.
inline constexpr float MIN_DT_MARCA = 1.0f / 500.0f;
inline constexpr float MAX_DT_MARCA = 1.0f / 20.0f;
// Crossing onto the next page, the game shows its page wipe and holds the wipe's last picture
// for 0.4 s (src/base/cortinilla.cpp); the frame after the crossing's counts that hold as its
// own time, and it alone may last up to this.
inline constexpr float MAX_DT_TRAS_CRUCE = 0.4f + MAX_DT_MARCA;

// Bodies, by route, checked against Content-Length before any byte of them is read.
constexpr std::size_t enBase64(std::size_t n) {
    return (n + 2) / 3 * 4;
}
inline constexpr std::size_t MAX_CUERPO_PEQUENO = 4 * 1024;
inline constexpr std::size_t MAX_CUERPO_PAQUETE =
    MAX_NIVELES_PAQUETE * (enBase64(MAX_BYTES_NIVEL) + enBase64(MAX_BYTES_MARCA) + 64) + 1024;
inline constexpr std::size_t MAX_CUERPO_MARCA = MAX_BYTES_MARCA;
inline constexpr std::size_t MAX_CUERPO = MAX_CUERPO_PAQUETE; // the largest of them
inline constexpr std::size_t MAX_CABECERA = 8 * 1024;
// Nesting of a JSON body: the publish body needs three levels.
inline constexpr std::size_t MAX_PROFUNDIDAD_JSON = 8;

// A whole request (its header and body) must arrive within this; an idle connection kept alive
// is closed after the same.
inline constexpr std::chrono::seconds TIEMPO_PETICION{30};
// After a refusal that closes the connection, what the caller still sends is read and dropped
// for this long at most (and MAX_CUERPO bytes at most).
inline constexpr std::chrono::seconds TIEMPO_DESPEDIDA{5};

// What one player (by their token) and one address may do in a while, counted only when done:
// a bucket of `cuantas` refilled evenly over `cada`. A player finishes a level in seconds at the
// very least; a community's author publishes a few packs a day.
struct Ritmo {
    int cuantas;
    std::chrono::seconds cada;
};
inline constexpr Ritmo RITMO_REGISTROS_POR_DIRECCION{20, std::chrono::hours(1)};
inline constexpr Ritmo RITMO_PAQUETES_POR_JUGADOR{30, std::chrono::hours(1)};
inline constexpr Ritmo RITMO_MARCAS_POR_JUGADOR{120, std::chrono::minutes(1)};
inline constexpr Ritmo RITMO_DENUNCIAS_POR_JUGADOR{30, std::chrono::hours(1)};
// The longest any bucket takes to fill again: one unused for longer is full, and is dropped.
inline constexpr std::chrono::seconds VIDA_CUBO_RITMO =
    std::max({RITMO_REGISTROS_POR_DIRECCION.cada, RITMO_PAQUETES_POR_JUGADOR.cada,
              RITMO_MARCAS_POR_JUGADOR.cada, RITMO_DENUNCIAS_POR_JUGADOR.cada});

// Levels kept in memory as read and checked, for the runs sent for them: at most some 8 KB of
// file and 16 KB of platforms each.
inline constexpr std::size_t MAX_NIVELES_VISTOS = 256;

// The catalogue's pages.
inline constexpr long long POR_PAGINA = 20;
inline constexpr long long MAX_PAGINA = 100000;

// The pars' worker: the solver's own frame and state limits (its memory, some 160 MB), and a time.
inline constexpr std::chrono::seconds TIEMPO_PAR{120};
