// A pack of levels in the editor: a folder with archivonivel0.dat and the ones after it (up to
// four), one level edited at a time; a key pair moves between them and another adds the next.
#pragma once

#include <string>

#include "nucleo/constantes.h"

struct Editor;

// As many levels as the game plays from a pack.
inline constexpr int MAX_NIVELES_PAQUETE = NUM_NIVELES;

// The file of level k (from 0) of a pack folder.
std::string rutaNivel(const std::string& carpeta, int k);
// How many levels the folder holds in a row from archivonivel0.dat.
int nivelesEnCarpeta(const std::string& carpeta);

// Opens a level file as before, or a pack folder on its first level; a folder with no level gets
// an empty archivonivel0.dat at once, so a new pack can be played from the start. Throws
// ErrorArchivo.
void abrirRuta(Editor& editor, const std::string& ruta);
// The previous (-1) or next (+1) level of the pack. Refused, with the reason as the message,
// with unsaved changes or at either end. True when the level changed.
bool cambiarNivel(Editor& editor, int paso);
// Adds the next level (empty, saved at once) and edits it: up to four, never over unsaved
// changes. True when one was added.
bool anadirNivel(Editor& editor);
