// What every loader of the catalogue shares: the volume groups and the release of it all.
#include "data/catalogo.h"

#include <algorithm>
#include <type_traits>

namespace {
constexpr auto enGrupo(Grupo g) {
    return std::count_if(std::begin(SONIDOS), std::end(SONIDOS),
                         [g](const SonidoCatalogo& s) { return s.grupo == g; });
}
// agruparSonidos fills the slots with no bounds check and relies on these two: a sound added to a
// group without resizing its array stops the build.
static_assert(enGrupo(Grupo::Musica) == std::extent_v<decltype(RecursosJuego::sonidosAmbiente)>);
static_assert(enGrupo(Grupo::Efectos) == std::extent_v<decltype(RecursosJuego::sonidosEfectos)>);

// Each turn in the release order is taken by exactly one asset of the table.
template <typename T, std::size_t N> constexpr bool turnosCompletos(const T (&tabla)[N]) {
    // N entries with exactly one at each turn from 0 to N - 1 leave no room for a repeated or
    // out-of-range turn: two sounds both at turn 3 would fail there.
    for (std::size_t turno = 0; turno < N; ++turno)
        if (std::count_if(std::begin(tabla), std::end(tabla), [turno](const T& e) {
                return e.descarga == static_cast<int>(turno);
            }) != 1)
            return false;
    return true;
}
static_assert(turnosCompletos(TEXTURAS) && turnosCompletos(SONIDOS) && turnosCompletos(FUENTES));

// Walks a table in its release order.
template <typename T, std::size_t N, typename F>
void enOrdenDeDescarga(const T (&tabla)[N], Parte parte, F liberar) {
    // An entry the part leaves out just skips its turn: for the editor, texture turns 2 and 4
    // release nothing.
    for (std::size_t turno = 0; turno < N; ++turno)
        for (const T& e : tabla)
            if (e.descarga == static_cast<int>(turno) && incluye(parte, e.enEditor)) liberar(e);
}
} // namespace

// Copies the handles as they stand, so the sounds must be loaded first.
void agruparSonidos(RecursosJuego& recursos) {
    int musica = 0, efectos = 0;
    for (const SonidoCatalogo& s : SONIDOS) {
        if (s.grupo == Grupo::Musica)
            recursos.sonidosAmbiente[musica++] = recursos.*s.destino;
        else
            recursos.sonidosEfectos[efectos++] = recursos.*s.destino;
    }
}

void descargarCatalogo(RecursosJuego& recursos, Parte parte) {
    enOrdenDeDescarga(TEXTURAS, parte,
                      [&](const TexturaCatalogo& t) { UnloadTexture(t.destino(recursos)); });
    // The group slots are not released here: they hold copies of these handles, and unloading both
    // would free each sound twice.
    enOrdenDeDescarga(SONIDOS, parte,
                      [&](const SonidoCatalogo& s) { UnloadSound(recursos.*s.destino); });
    enOrdenDeDescarga(FUENTES, parte,
                      [&](const FuenteCatalogo& f) { UnloadFont(recursos.*f.destino); });
}
