// The editor's entry routine: the command line, the window's life, and the frame loop.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "area_trabajo.h"

struct Editor;

// The window's own area at most, and the page scaled into it; smaller where the desktop leaves
// less.
inline constexpr int ANCHO_VENTANA_EDITOR = 1600, ALTO_VENTANA_EDITOR = 900;
inline constexpr const char* TITULO_EDITOR = "Editor de niveles";

// Where the window goes and how big its own area is: the usual size where it fits, otherwise
// what the work area leaves once the window manager's frame is counted, centred in it.
struct MedidaVentana {
    int x = 0, y = 0, ancho = 0, alto = 0;
};
MedidaVentana medidaVentana(const AreaTrabajo& area, const MarcoVentana& marco);

// Reads the level (a missing file is a new level) into the editor. Throws ErrorArchivo.
void prepararEditor(Editor& editor, const std::string& ruta);
// Opens the window, runs frames until the editor is left, closes it. Returns the exit status.
int editar(Editor& editor);
void fotogramaEditor(Editor& editor);
// The whole program: arguments without the program name. 0 done (or --help, --version), 1 no
// pictures, an unusable file or no window, 2 usage. Messages name the program as it was started.
int ejecutarEditor(std::span<const std::string> args, std::ostream& salida, std::ostream& errores);
