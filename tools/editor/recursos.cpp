// The part of the game's asset catalogue the editor needs: the world's pictures for both the
// editor and the test play, and the sounds a playing frame makes.
#include "recursos.h"

#include "base/juego.h"

namespace {
struct Textura {
    const char* archivo;
    Texture2D Juego::*destino;
};
constexpr Textura TEXTURAS[] = {
    {"fondo.png", &Juego::texturaFondo},
    {"plataforma.png", &Juego::texturaPlataforma},
    {"suelo.png", &Juego::texturaSuelo},
    {"texturaBandera.png", &Juego::texturaBandera},
};
constexpr const char* TEXTURAS_JUGADOR[NUM_FOTOGRAMAS_JUGADOR] = {
    "player1.png", "player2.png", "player3.png", "player4.png", "player5.png", "player6.png",
};

struct Sonido {
    const char* archivo;
    Sound Juego::*destino;
};
constexpr Sonido SONIDOS[] = {
    {"sonidoAmbiente.mp3", &Juego::sonidoAmbiente},
    {"atravesar.wav", &Juego::sonidoAtravesar},
    {"jump3.wav", &Juego::sonidoSalto},
    {"shoot.wav", &Juego::sonidoDisparo},
    {"sonidoBalaVacio.mp3", &Juego::sonidoBalaVacio},
};

std::string en(const std::string& carpeta, const char* archivo) {
    return carpeta + "/" + archivo;
}
} // namespace

void cargarRecursos(Juego& juego, const std::string& carpeta) {
    for (const Textura& t : TEXTURAS)
        juego.*t.destino = LoadTexture(en(carpeta, t.archivo).c_str());
    for (int i = 0; i < NUM_FOTOGRAMAS_JUGADOR; ++i)
        juego.texturasJugador[i] = LoadTexture(en(carpeta, TEXTURAS_JUGADOR[i]).c_str());
    for (const Sonido& s : SONIDOS)
        juego.*s.destino = LoadSound(en(carpeta, s.archivo).c_str());
}

void descargarRecursos(Juego& juego) {
    for (const Textura& t : TEXTURAS)
        UnloadTexture(juego.*t.destino);
    for (const Texture2D& t : juego.texturasJugador)
        UnloadTexture(t);
    for (const Sonido& s : SONIDOS)
        UnloadSound(juego.*s.destino);
}
