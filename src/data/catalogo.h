// The game's asset catalogue, stated once: every picture, sound and font, the field of Juego it
// fills, its volume group, and whether the level editor uses it too. Plain tables in loading
// order, walked by the game's start-up (files decoded on worker threads), its shutdown, and the
// editor's loader (one file after another).
#pragma once

#include <iterator>
#include <string>

#include "base/juego.h"

inline constexpr const char* CARPETA_RECURSOS = "assets";

// The volume group a sound joins: the music or the effects.
enum class Grupo { Musica, Efectos };

struct TexturaCatalogo {
    const char* archivo;
    Texture2D& (*destino)(Juego&);
    bool enEditor;
};
struct SonidoCatalogo {
    const char* archivo;
    Sound Juego::*destino;
    Grupo grupo;
    bool enEditor;
};
struct FuenteCatalogo {
    const char* archivo;
    Font Juego::*destino;
    bool enEditor;
};

// Which part of the catalogue a program loads: the game takes it whole.
enum class Parte { Juego, Editor };
inline constexpr bool incluye(Parte parte, bool enEditor) {
    return parte == Parte::Juego || enEditor;
}

namespace catalogo {
template <Texture2D Juego::*campo> Texture2D& textura(Juego& juego) {
    return juego.*campo;
}
template <int i> Texture2D& fotograma(Juego& juego) {
    return juego.texturasJugador[i];
}
} // namespace catalogo

inline constexpr TexturaCatalogo TEXTURAS[] = {
    {"fondo.png", catalogo::textura<&Juego::texturaFondo>, true},
    {"plataforma.png", catalogo::textura<&Juego::texturaPlataforma>, true},
    {"suelo.png", catalogo::textura<&Juego::texturaSuelo>, true},
    {"fondoInicio.png", catalogo::textura<&Juego::fondoInicio>, false},
    {"player1.png", catalogo::fotograma<0>, true},
    {"player2.png", catalogo::fotograma<1>, true},
    {"player3.png", catalogo::fotograma<2>, true},
    {"player4.png", catalogo::fotograma<3>, true},
    {"player5.png", catalogo::fotograma<4>, true},
    {"player6.png", catalogo::fotograma<5>, true},
    {"texturaBandera.png", catalogo::textura<&Juego::texturaBandera>, true},
    {"texturaBotonReinicio.png", catalogo::textura<&Juego::texturaBotonReinicio>, false},
};

// Each group's sounds in the order of its slots (Juego::sonidosAmbiente, sonidosEfectos).
inline constexpr SonidoCatalogo SONIDOS[] = {
    {"sonidoAmbiente.mp3", &Juego::sonidoAmbiente, Grupo::Musica, true},
    {"inicio.mp3", &Juego::sonidoInicio, Grupo::Musica, false},
    {"sonidoMenu.mp3", &Juego::sonidoMenu, Grupo::Musica, false},
    {"atravesar.wav", &Juego::sonidoAtravesar, Grupo::Efectos, true},
    {"jump3.wav", &Juego::sonidoSalto, Grupo::Efectos, true},
    {"shoot.wav", &Juego::sonidoDisparo, Grupo::Efectos, true},
    {"sonidoBalaVacio.mp3", &Juego::sonidoBalaVacio, Grupo::Efectos, true},
};

inline constexpr FuenteCatalogo FUENTES[] = {
    {"ancient.ttf", &Juego::fuenteTitulo, false},
    {"firma2.ttf", &Juego::fuenteFirma, false},
    {"emojis.ttf", &Juego::fuenteEmojis, false},
};

inline constexpr int NUM_TEXTURAS = static_cast<int>(std::size(TEXTURAS));
inline constexpr int NUM_SONIDOS = static_cast<int>(std::size(SONIDOS));

// A catalogue file in a folder ("assets" for the game).
inline std::string rutaRecurso(const std::string& carpeta, const char* archivo) {
    return carpeta + "/" + archivo;
}

// Puts each group's sounds into its slots, in catalogue order, as copies of the same handles.
void agruparSonidos(Juego& juego);
// Releases every texture, sound and font of that part of the catalogue.
void descargarCatalogo(Juego& juego, Parte parte);
