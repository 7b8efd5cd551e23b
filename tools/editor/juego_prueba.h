// F5: the level played from the start with the game's own playing frame, in the editor's window.
// ESC or reaching the flag brings the editor back with the level as it was.
#pragma once

struct Editor;

void empezarPrueba(Editor& editor);
// One playing frame; ends the test play when the game would pause or leave for the level select.
void fotogramaPrueba(Editor& editor);
void terminarPrueba(Editor& editor);
