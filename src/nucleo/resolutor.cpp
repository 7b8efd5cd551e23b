// Breadth-first search over playing frames with the game's own pure movement steps. Every
// distinct state is kept once, with the frame's keys and the state it came from, so the first
// state that touches the flag gives the shortest route.
#include "nucleo/resolutor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nucleo/bits_float.h"
#include "nucleo/fisica.h"

namespace {
// Searches for the fewest frames from the start to the flag. Each state is packed into a Clave
// and, if new, appended to the vector in Visitados, which serves as the search queue and as the
// record of how each state was reached. When a new state touches the flag, its parents are
// followed back to give the keys. Those keys can then be stepped again into states or wrapped as a
// replay, with the same frame time the search used.
constexpr std::uint32_t SIN_PADRE = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t COMPROBAR_CANCELACION_CADA = 4096;
constexpr int PAGINA_MAXIMA = 1 << 20; // far beyond any frame limit's walk
// Keys tried from each state, walking right first so that ties keep the plainest route.
constexpr std::uint8_t ENTRADAS_EN_SUELO[] = {ENTRADA_DERECHA,   ENTRADA_DERECHA | ENTRADA_SALTO,
                                              ENTRADA_SALTO,     0,
                                              ENTRADA_IZQUIERDA, ENTRADA_IZQUIERDA | ENTRADA_SALTO};
// In the air the jump key does nothing.
constexpr std::uint8_t ENTRADAS_EN_AIRE[] = {ENTRADA_DERECHA, 0, ENTRADA_IZQUIERDA};

// A state by its exact bits.
struct Clave {
    // Comparing bits instead of floats keeps 0.0 and -0.0 apart, which costs at most an extra
    // state, and lets a NaN match itself.
    std::uint32_t x, y, velocidadY, resto; // resto: page, in the air, on the ground
    bool operator==(const Clave&) const = default;
};

// The page sits above the two flag bits: page 3, on the ground and not in the air, packs as 3 * 4
// + 1 = 13. Anything in the state that changes the next step has to be in the key, or different
// states would merge.
Clave claveDe(const EstadoPartida& e) {
    const Cuerpo& c = e.cuerpo;
    return {comoBits(c.posicion.x), comoBits(c.posicion.y), comoBits(c.velocidadY),
            static_cast<std::uint32_t>(e.nPantalla) << 2 | std::uint32_t{c.enAire} << 1 |
                std::uint32_t{c.enSuelo}};
}

// Must undo claveDe bit for bit, since the search keeps only keys and rebuilds each state from
// them before stepping it.
EstadoPartida estadoDe(const Clave& k) {
    EstadoPartida e;
    e.cuerpo.posicion = {comoFloat(k.x), comoFloat(k.y)};
    e.cuerpo.velocidadY = comoFloat(k.velocidadY);
    e.cuerpo.enAire = (k.resto >> 1 & 1) != 0;
    e.cuerpo.enSuelo = (k.resto & 1) != 0;
    e.nPantalla = static_cast<int>(k.resto >> 2);
    return e;
}

// The table takes its index from the low bits alone, so the shifts and multiplications carry
// differences in the high bits down to them.
std::uint64_t mezclar(std::uint64_t v) {
    v ^= v >> 30;
    v *= 0xbf58476d1ce4e5b9ULL;
    v ^= v >> 27;
    v *= 0x94d049bb133111ebULL;
    return v ^ (v >> 31);
}

std::uint64_t dispersion(const Clave& k) {
    return mezclar((std::uint64_t{k.x} << 32 | k.y) ^
                   mezclar(std::uint64_t{k.velocidadY} << 32 | k.resto));
}

// The parent is a position in the node list, not a pointer, so it stays valid when the vector
// grows and moves.
struct Nodo {
    Clave clave;
    std::uint32_t padre;
    std::uint8_t entrada;
};

// The states seen, in the order found, with an open-addressing index over them.
class Visitados {
  public:
    // The table's size stays a power of two, so masking with size - 1 gives the slot. SIN_PADRE
    // doubles as the mark of an empty slot.
    Visitados() : tabla(1 << 16, SIN_PADRE) {}

    // False when the state had been seen.
    bool anadir(const Clave& k, std::uint32_t padre, std::uint8_t entrada) {
        // At most half the slots are ever used, so the probe below is sure to meet an empty one.
        // With the first 65536 slots, adding state 32769 doubles the table. Growing must come
        // before the slot is computed, as the mask changes.
        if ((nodos.size() + 1) * 2 > tabla.size()) crecer();
        std::size_t i = dispersion(k) & (tabla.size() - 1);
        while (tabla[i] != SIN_PADRE) {
            if (nodos[tabla[i]].clave == k) return false;
            i = (i + 1) & (tabla.size() - 1);
        }
        tabla[i] = static_cast<std::uint32_t>(nodos.size());
        nodos.push_back({k, padre, entrada});
        return true;
    }

    std::vector<Nodo> nodos;

  private:
    void crecer() {
        std::vector<std::uint32_t> nueva(tabla.size() * 2, SIN_PADRE);
        // The nodes are already distinct, so no keys are compared, and they keep their numbers, so
        // parents and layers are untouched.
        for (std::uint32_t n = 0; n < nodos.size(); ++n) {
            std::size_t i = dispersion(nodos[n].clave) & (nueva.size() - 1);
            while (nueva[i] != SIN_PADRE)
                i = (i + 1) & (nueva.size() - 1);
            nueva[i] = n;
        }
        tabla.swap(nueva);
    }

    std::vector<std::uint32_t> tabla;
};

int paginaDe(float x) {
    // Pages count from 1, so x = 0 is on page 1. The clamp is done on the double because
    // converting one that does not fit an int is undefined.
    const double pagina = std::floor(static_cast<double>(x) / ANCHO_PAGINA_RESOLUTOR) + 1;
    return static_cast<int>(std::clamp(pagina, 1.0, static_cast<double>(PAGINA_MAXIMA)));
}

// Past the page after the last one holding anything there is only floor: nothing to gain.
int ultimaPaginaUtil(const std::vector<Punto>& plataformas, Punto bandera) {
    int ultima = paginaDe(bandera.x);
    for (const Punto& p : plataformas)
        ultima = std::max(ultima, paginaDe(p.x + ANCHO_PLATAFORMA));
    return ultima + 1;
}

std::vector<std::uint8_t> ruta(const Visitados& v, std::uint32_t hasta) {
    std::vector<std::uint8_t> entradas;
    // Stops at the root, whose key entry is a placeholder and is left out; the route of the start
    // itself is empty.
    for (std::uint32_t n = hasta; v.nodos[n].padre != SIN_PADRE; n = v.nodos[n].padre)
        entradas.push_back(v.nodos[n].entrada);
    std::reverse(entradas.begin(), entradas.end());
    return entradas;
}
} // namespace

Solucion resolverNivel(const std::vector<Punto>& plataformas, Punto bandera,
                       const LimitesBusqueda& limites, const std::atomic<bool>* cancelar) {
    Solucion s;
    const int numPlataformas = static_cast<int>(plataformas.size());
    // States are numbered in 32 bits.
    const std::size_t maxEstados = std::min<std::size_t>(limites.maxEstados, SIN_PADRE - 1);
    const int ultimaPagina = ultimaPaginaUtil(plataformas, bandera);
    Visitados v;
    const EstadoPartida salida;
    v.anadir(claveDe(salida), SIN_PADRE, 0);
    if (tocaMeta(salida.cuerpo.posicion, bandera)) {
        s.veredicto = Veredicto::Alcanzable;
        s.estadosVistos = 1;
        return s;
    }

    // Nodes from inicio up to fin are the states first reached in exactly `fotograma` frames.
    // Their children go after fin, which stays put until the layer is done. If the start yields
    // five new states, the next layer is nodes 1 to 5.
    std::size_t inicio = 0, fin = 1, expandidos = 0;
    int fotograma = 0;
    while (inicio < fin) {
        if (fotograma >= limites.maxFotogramas) {
            s.limiteAlcanzado = true;
            break;
        }
        for (std::size_t n = inicio; n < fin; ++n) {
            // States are counted only when there is a flag to look at, and the atomic is read once
            // every 4096 of them.
            if (cancelar && ++expandidos % COMPROBAR_CANCELACION_CADA == 0 &&
                cancelar->load(std::memory_order_relaxed)) {
                s.limiteAlcanzado = s.cancelado = true;
                s.fotogramas = fotograma;
                s.estadosVistos = v.nodos.size();
                return s;
            }
            const EstadoPartida e = estadoDe(v.nodos[n].clave);
            const bool enAire = e.cuerpo.enAire;
            const std::uint8_t* entradas = enAire ? ENTRADAS_EN_AIRE : ENTRADAS_EN_SUELO;
            const std::size_t cuantas =
                enAire ? std::size(ENTRADAS_EN_AIRE) : std::size(ENTRADAS_EN_SUELO);
            for (std::size_t k = 0; k < cuantas; ++k) {
                EstadoPartida hijo = e;
                avanzarFotograma(hijo, entradas[k], plataformas.data(), numPlataformas,
                                 ANCHO_PAGINA_RESOLUTOR, DT_RESOLUTOR);
                // Dropped before the limit test below, so states beyond the useful pages never use
                // up the allowance.
                if (hijo.nPantalla > ultimaPagina) continue;
                if (v.nodos.size() >= maxEstados) {
                    s.limiteAlcanzado = true;
                    s.fotogramas = fotograma;
                    s.estadosVistos = v.nodos.size();
                    return s;
                }
                if (!v.anadir(claveDe(hijo), static_cast<std::uint32_t>(n), entradas[k])) continue;
                // Testing each state as it is added, rather than when its turn comes, saves
                // expanding the rest of the layer. It is still a shortest route, because every
                // state reachable in fewer frames was tested earlier.
                if (tocaMeta(hijo.cuerpo.posicion, bandera)) {
                    s.veredicto = Veredicto::Alcanzable;
                    // The state just added is the last node, so its number is the size minus one.
                    s.entradas = ruta(v, static_cast<std::uint32_t>(v.nodos.size() - 1));
                    s.fotogramas = static_cast<int>(s.entradas.size());
                    s.estadosVistos = v.nodos.size();
                    return s;
                }
            }
        }
        // A layer that added nothing leaves inicio equal to fin, and the loop ends with the
        // reachable states exhausted and no limit marked.
        inicio = fin;
        fin = v.nodos.size();
        ++fotograma;
    }
    s.fotogramas = fotograma;
    s.estadosVistos = v.nodos.size();
    return s;
}

// Entry k is the state after key entry k has been stepped; the starting state is not included, so
// both lists have the same length.
std::vector<EstadoPartida> estadosDeRuta(const std::vector<Punto>& plataformas,
                                         const std::vector<std::uint8_t>& entradas) {
    std::vector<EstadoPartida> estados;
    estados.reserve(entradas.size());
    EstadoPartida e;
    for (std::uint8_t entrada : entradas) {
        avanzarFotograma(e, entrada, plataformas.data(), static_cast<int>(plataformas.size()),
                         ANCHO_PAGINA_RESOLUTOR, DT_RESOLUTOR);
        estados.push_back(e);
    }
    return estados;
}

// Each frame carries DT_RESOLUTOR, the step the search ran with; another frame time could move the
// player differently and miss the flag.
Repeticion repeticionDeRuta(const std::vector<std::uint8_t>& entradas, int nivel,
                            std::uint32_t sumaNivel) {
    Repeticion r;
    r.nivel = nivel;
    r.sumaNivel = sumaNivel;
    for (std::uint8_t entrada : entradas)
        r.fotogramas.push_back({entrada, DT_RESOLUTOR});
    return r;
}
