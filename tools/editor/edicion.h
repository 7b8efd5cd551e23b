// Every change to the level goes through here: it is recorded for undo, clears redo, and asks
// the solver again.
#pragma once

#include "editor.h"

// Makes `nuevo` the level, with `antes` as the state undo goes back to.
void cambiar(Editor& editor, Nivel nuevo, const Nivel& antes);
void cambiar(Editor& editor, Nivel nuevo);

void colocarPlataforma(Editor& editor, Vector2 punto);
void borrarPlataforma(Editor& editor, int indice);
void ponerBandera(Editor& editor, Vector2 punto);

// Dragging: the platform follows the pointer; the drop is one change.
void empezarArrastre(Editor& editor, int indice, Vector2 punto);
void seguirArrastre(Editor& editor, Vector2 punto);
void soltarArrastre(Editor& editor);

bool deshacer(Editor& editor);
bool rehacer(Editor& editor);

// Where the copies of the edited levels' earlier versions go (copias.h): by the pack, or by the
// lone level file.
std::string copiasDelEditor(const Editor& editor);

// Ctrl+S: refuses a level that would not ship (nivel_core.h), saves otherwise and says so, with a
// warning (never a refusal) when the solver finds no way to the flag. True when the file was
// written.
bool guardar(Editor& editor);
