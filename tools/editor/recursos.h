// The game's pictures, sounds and font the editor draws and plays with, read from one folder
// (--recursos, or the first of assets/ under the working directory and assets/ beside the
// editor's program that holds the pictures).
#pragma once

#include <string>

#include "base/estado_recursos.h"

struct Juego;

// The font's glyphs are drawn at this size and scaled, smoothly, to each text's.
inline constexpr int TAMANO_FUENTE_EDITOR = 32;

void cargarRecursos(RecursosJuego& recursos, const std::string& carpeta);
void descargarRecursos(RecursosJuego& recursos);
// Whether `carpeta` holds every picture the editor draws; if not, `falta` gets the first one
// missing (empty when the folder itself is not there).
bool dibujosEn(const std::string& carpeta, std::string* falta = nullptr);
