// `nivel nombre`, `nivel publicar` and `nivel descargar`: the level exchange from the command
// line, for scripts and for authors without the editor.
#pragma once

#include "nivel_core.h"

extern const OrdenNivel ORDEN_NOMBRE;
extern const OrdenNivel ORDEN_PUBLICAR;
extern const OrdenNivel ORDEN_DESCARGAR;
