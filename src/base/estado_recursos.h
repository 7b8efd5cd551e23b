// The game's assets once loaded: textures, sounds (and the two groups through which their
// volumes are set) and fonts. The catalogue of their files is data/catalogo.h.
#pragma once

#include "base/estado_partida.h" // NUM_FOTOGRAMAS_JUGADOR
#include "raylib.h"

struct RecursosJuego {
    Texture2D texturaFondo = {}, texturaPlataforma = {}, texturaSuelo = {}, fondoInicio = {};
    Texture2D texturasJugador[NUM_FOTOGRAMAS_JUGADOR] = {};
    Texture2D texturaBandera = {}, texturaBotonReinicio = {};

    Sound sonidoAmbiente = {}, sonidoInicio = {}, sonidoMenu = {};
    Sound sonidoAtravesar = {}, sonidoSalto = {}, sonidoDisparo = {}, sonidoBalaVacio = {};
    Sound sonidosAmbiente[3] = {};
    Sound sonidosEfectos[4] = {};

    Font fuenteTitulo = {}, fuenteFirma = {}, fuenteEmojis = {};
};
