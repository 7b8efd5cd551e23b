// A pack of levels in the editor: a folder with archivonivel0.dat and the ones after it (up to
// four), one level edited at a time; a key pair moves between them and another adds the next.
// Its name, the one the game shows on its level select, is typed in a field (F2) and written to
// its nombre.txt by the game's rule for it (data/carpeta_paquete.h).
#pragma once

#include <string>

#include "nucleo/constantes.h"

struct Editor;

// As many levels as the game plays from a pack.
inline constexpr int MAX_NIVELES_PAQUETE = NUM_NIVELES;

// The file of level k (from 0) of a pack folder.
std::string rutaNivel(const std::string& carpeta, int k);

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

// F2: opens the name field on the pack's name. Refused, with the reason as the message, when a
// lone level file is edited. True when the field opened.
bool empezarNombre(Editor& editor);
// Whether `anadido` (one character, UTF-8) may follow `texto` in the field: only while the
// game's rule would keep the name whole, so what is typed is what the game shows.
bool cabeEnElNombre(const std::string& texto, const std::string& anadido);
// Closes the field; with `guardar`, writes the name typed (ENTER). True when it was written.
bool terminarNombre(Editor& editor, bool guardar);
// nombre.txt of `carpeta` with the name the rule makes of `texto`, one line, through the game's
// safe replace; no name removes the file. Throws ErrorArchivo.
void escribirNombrePaquete(const std::string& carpeta, const std::string& texto);
