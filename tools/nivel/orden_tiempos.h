// `nivel tiempos [PAQUETE]`: each level's best and par, from the files the game keeps them in;
// and `nivel pares CARPETA SALIDA`, the build's par file for the shipped levels.
#pragma once

#include "nivel_core.h"

extern const OrdenNivel ORDEN_TIEMPOS;
extern const OrdenNivel ORDEN_PARES;
