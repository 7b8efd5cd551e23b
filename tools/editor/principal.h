// The editor's entry routine: the command line, the window's life, and the frame loop.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

struct Editor;

inline constexpr int ANCHO_VENTANA_EDITOR = 1600, ALTO_VENTANA_EDITOR = 900;
inline constexpr const char* TITULO_EDITOR = "Editor de niveles";

// Reads the level (a missing file is a new level) into the editor. Throws ErrorArchivo.
void prepararEditor(Editor& editor, const std::string& ruta);
// Opens the window, runs frames until the editor is left, closes it. Returns the exit status.
int editar(Editor& editor);
void fotogramaEditor(Editor& editor);
// The whole program: arguments without the program name. 0 done, 1 unusable file, 2 usage.
int ejecutarEditor(std::span<const std::string> args, std::ostream& salida, std::ostream& errores);
