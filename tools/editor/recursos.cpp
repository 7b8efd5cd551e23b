// The editor's part of the game's asset catalogue (data/catalogo.h): the world's pictures for
// both the editor and the test play, and the sounds a playing frame makes, loaded one by one.
#include "recursos.h"

#include "base/juego.h"
#include "data/catalogo.h"

void cargarRecursos(Juego& juego, const std::string& carpeta) {
    for (const TexturaCatalogo& t : TEXTURAS)
        if (t.enEditor) t.destino(juego) = LoadTexture(rutaRecurso(carpeta, t.archivo).c_str());
    for (const SonidoCatalogo& s : SONIDOS)
        if (s.enEditor) juego.*s.destino = LoadSound(rutaRecurso(carpeta, s.archivo).c_str());
}

void descargarRecursos(Juego& juego) {
    descargarCatalogo(juego, Parte::Editor);
}
