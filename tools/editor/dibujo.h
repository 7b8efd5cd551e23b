// One editing frame on screen: the page with the game's pictures, the editor's marks and the
// solver's route as a dotted path, the help bar, the status line, the last message and the quit
// question.
#pragma once

#include <string>

struct Editor;

inline constexpr const char* TEXTO_PREGUNTA_SALIDA = "Hay cambios sin guardar. Salir? S/N";

// File, page n of N, cursor, platform count, unsaved mark and the solver's verdict (ASCII).
std::string lineaEstado(const Editor& editor);
void dibujarEditor(Editor& editor);
