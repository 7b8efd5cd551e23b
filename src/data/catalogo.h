// The game's asset catalogue, stated once: the window icon and every picture, sound and font,
// the field of the assets record it fills, its volume group, its place in the shutdown's release
// order, and whether the level editor uses it too. Plain tables in loading order, walked by the
// game's start-up (files decoded on worker threads), its shutdown, and the editor's loader (one
// file after another, from a folder of its choosing). The game reads each file by its fixed name.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

#include "base/estado_recursos.h"

inline constexpr const char* CARPETA_RECURSOS = "assets/";
// The window's icon: loaded, given to the window and released at once.
inline constexpr const char* ARCHIVO_ICONO = "assets/player2.png";

// The volume group a sound joins: the music or the effects.
enum class Grupo { Musica, Efectos };

// `descarga`: the asset's turn among its kind when the shutdown releases them.
struct TexturaCatalogo {
    const char* archivo;
    Texture2D& (*destino)(RecursosJuego&);
    int descarga;
    bool enEditor;
};
struct SonidoCatalogo {
    const char* archivo;
    Sound RecursosJuego::*destino;
    Grupo grupo;
    int descarga;
    bool enEditor;
};
struct FuenteCatalogo {
    const char* archivo;
    Font RecursosJuego::*destino;
    int descarga;
    bool enEditor;
};

// Which part of the catalogue a program loads: the game takes it whole.
enum class Parte { Juego, Editor };
inline constexpr bool incluye(Parte parte, bool enEditor) {
    return parte == Parte::Juego || enEditor;
}

namespace catalogo {
template <Texture2D RecursosJuego::*campo> Texture2D& textura(RecursosJuego& recursos) {
    return recursos.*campo;
}
template <int i> Texture2D& fotograma(RecursosJuego& recursos) {
    return recursos.texturasJugador[i];
}
} // namespace catalogo

inline constexpr TexturaCatalogo TEXTURAS[] = {
    {"assets/fondo.png", catalogo::textura<&RecursosJuego::texturaFondo>, 0, true},
    {"assets/plataforma.png", catalogo::textura<&RecursosJuego::texturaPlataforma>, 3, true},
    {"assets/suelo.png", catalogo::textura<&RecursosJuego::texturaSuelo>, 1, true},
    {"assets/fondoInicio.png", catalogo::textura<&RecursosJuego::fondoInicio>, 2, false},
    {"assets/player1.png", catalogo::fotograma<0>, 5, true},
    {"assets/player2.png", catalogo::fotograma<1>, 6, true},
    {"assets/player3.png", catalogo::fotograma<2>, 7, true},
    {"assets/player4.png", catalogo::fotograma<3>, 8, true},
    {"assets/player5.png", catalogo::fotograma<4>, 9, true},
    {"assets/player6.png", catalogo::fotograma<5>, 10, true},
    {"assets/texturaBandera.png", catalogo::textura<&RecursosJuego::texturaBandera>, 11, true},
    {"assets/texturaBotonReinicio.png", catalogo::textura<&RecursosJuego::texturaBotonReinicio>, 4,
     false},
};

// Each group's sounds in the order of its slots (RecursosJuego::sonidosAmbiente, sonidosEfectos).
inline constexpr SonidoCatalogo SONIDOS[] = {
    {"assets/sonidoAmbiente.mp3", &RecursosJuego::sonidoAmbiente, Grupo::Musica, 3, true},
    {"assets/inicio.mp3", &RecursosJuego::sonidoInicio, Grupo::Musica, 0, false},
    {"assets/sonidoMenu.mp3", &RecursosJuego::sonidoMenu, Grupo::Musica, 6, false},
    {"assets/atravesar.wav", &RecursosJuego::sonidoAtravesar, Grupo::Efectos, 2, true},
    {"assets/jump3.wav", &RecursosJuego::sonidoSalto, Grupo::Efectos, 1, true},
    {"assets/shoot.wav", &RecursosJuego::sonidoDisparo, Grupo::Efectos, 4, true},
    {"assets/sonidoBalaVacio.mp3", &RecursosJuego::sonidoBalaVacio, Grupo::Efectos, 5, true},
};

inline constexpr FuenteCatalogo FUENTES[] = {
    {"assets/ancient.ttf", &RecursosJuego::fuenteTitulo, 0, false},
    {"assets/firma2.ttf", &RecursosJuego::fuenteFirma, 1, false},
    {"assets/emojis.ttf", &RecursosJuego::fuenteEmojis, 2, true}, // the editor's texts
};

inline constexpr int NUM_TEXTURAS = static_cast<int>(std::size(TEXTURAS));
inline constexpr int NUM_SONIDOS = static_cast<int>(std::size(SONIDOS));

// A catalogue file in another folder than the game's (the editor's --recursos).
inline std::string rutaRecurso(const std::string& carpeta, const char* archivo) {
    return carpeta + "/" +
           std::string(std::string_view(archivo).substr(std::string_view(CARPETA_RECURSOS).size()));
}

// Puts each group's sounds into its slots, in catalogue order, as copies of the same handles.
void agruparSonidos(RecursosJuego& recursos);
// Releases every texture, sound and font of that part of the catalogue, each kind in its
// release order.
void descargarCatalogo(RecursosJuego& recursos, Parte parte);
