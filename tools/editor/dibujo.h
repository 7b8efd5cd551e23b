// One editing frame on screen: the page with the game's pictures, the editor's marks and the
// solver's route as a dotted path, the help bar, the status line, the last message, the quit
// question and the pack's name field.
#pragma once

#include <array>
#include <string>

#include "vista.h"

struct Editor;

inline constexpr const char* TEXTO_PREGUNTA_SALIDA = "Hay cambios sin guardar. ¿Salir? S/N";
inline constexpr const char* TEXTO_TITULO_NOMBRE = "Nombre del paquete, el que el juego muestra";

// The status line's two rows: the file, the pack's name and level, whether it is saved (a new
// level never saved says so) and the solver's verdict; then the page, the cursor, the platform
// count and the grid.
std::array<std::string, FILAS_ESTADO> lineasEstado(const Editor& editor);
void dibujarEditor(Editor& editor);
