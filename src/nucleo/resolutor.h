// The level solver: searches the player's keys frame by frame, with the game's own movement,
// page and goal steps at a fixed 1/60 s on the 1920 x 1080 reference screen, for a way from the
// start (0, 900) on page 1 to the flag. It makes no raylib call and can run on any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nucleo/constantes.h"
#include "nucleo/repeticion.h"
#include "nucleo/fisica.h"
#include "nucleo/punto.h"

enum class Veredicto { Alcanzable, Inalcanzable };

// The search stops, without an answer, at whichever it meets first.
inline constexpr int MAX_FOTOGRAMAS_RESOLUTOR = 60 * 60 * 2; // two minutes of play
inline constexpr std::size_t MAX_ESTADOS_RESOLUTOR = 4'000'000;
// Memory per state kept, with its index, at most.
inline constexpr std::size_t BYTES_POR_ESTADO = 40;
inline constexpr float DT_RESOLUTOR = 1.0f / FPS_RESOLUTOR;
inline constexpr float ANCHO_PAGINA_RESOLUTOR = ANCHO_REFERENCIA;

struct LimitesBusqueda {
    int maxFotogramas = MAX_FOTOGRAMAS_RESOLUTOR;
    std::size_t maxEstados = MAX_ESTADOS_RESOLUTOR;
};

struct Solucion {
    Veredicto veredicto = Veredicto::Inalcanzable;
    // Alcanzable: the input record (ENTRADA_* bits) of each frame from the first playing frame
    // on, each run at DT_RESOLUTOR; the goal test of
    // the frame after the last one finds the flag (none when the start already touches it).
    std::vector<std::uint8_t> entradas;
    int fotogramas = 0; // entradas.size() when reachable; frames searched otherwise
    std::size_t estadosVistos = 0;
    // Inalcanzable only: true when a limit (or cancelar) ended the search before it had seen
    // every state, so the flag may yet be reachable; false means it cannot be reached.
    bool limiteAlcanzado = false;
    bool cancelado = false;
};

// Breadth first over frames, each distinct state (position, vertical speed, in the air, on
// the ground, page) seen once: the route found takes the fewest frames.
// `cancelar`, when given and set, ends the search early (limiteAlcanzado and cancelado set).
Solucion resolverNivel(const std::vector<Punto>& plataformas, Punto bandera,
                       const LimitesBusqueda& limites = {},
                       const std::atomic<bool>* cancelar = nullptr);

// The state after each frame of a route, played from the start with the game's own step at
// DT_RESOLUTOR on the reference page: element k is where frame k left the player (so the last
// one touches the flag for a route the solver found). What the editor draws of a route.
std::vector<EstadoPartida> estadosDeRuta(const std::vector<Punto>& plataformas,
                                         const std::vector<std::uint8_t>& entradas);

// A route as the game's replay of level `nivel` (whose file has checksum `sumaNivel`): one
// record per frame, each at DT_RESOLUTOR.
Repeticion repeticionDeRuta(const std::vector<std::uint8_t>& entradas, int nivel,
                            std::uint32_t sumaNivel);
