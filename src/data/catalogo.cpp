// What every loader of the catalogue shares: the volume groups and the release of it all.
#include "data/catalogo.h"

#include <algorithm>
#include <type_traits>

namespace {
constexpr auto enGrupo(Grupo g) {
    return std::count_if(std::begin(SONIDOS), std::end(SONIDOS),
                         [g](const SonidoCatalogo& s) { return s.grupo == g; });
}
static_assert(enGrupo(Grupo::Musica) == std::extent_v<decltype(Juego::sonidosAmbiente)>);
static_assert(enGrupo(Grupo::Efectos) == std::extent_v<decltype(Juego::sonidosEfectos)>);
} // namespace

void agruparSonidos(Juego& juego) {
    int musica = 0, efectos = 0;
    for (const SonidoCatalogo& s : SONIDOS) {
        if (s.grupo == Grupo::Musica)
            juego.sonidosAmbiente[musica++] = juego.*s.destino;
        else
            juego.sonidosEfectos[efectos++] = juego.*s.destino;
    }
}

void descargarCatalogo(Juego& juego, Parte parte) {
    for (const TexturaCatalogo& t : TEXTURAS)
        if (incluye(parte, t.enEditor)) UnloadTexture(t.destino(juego));
    for (const SonidoCatalogo& s : SONIDOS)
        if (incluye(parte, s.enEditor)) UnloadSound(juego.*s.destino);
    for (const FuenteCatalogo& f : FUENTES)
        if (incluye(parte, f.enEditor)) UnloadFont(juego.*f.destino);
}
