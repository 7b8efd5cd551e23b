// The volume panel and the key-help panel of the pause scene, and the two sound groups.
#pragma once

#include "base/estado_recursos.h"

struct Juego;

void panelVolumen(Juego& juego);
void panelTeclas(Juego& juego);
// Sets every sound of a group, in the group's order.
void fijarVolumenAmbiente(RecursosJuego& recursos, float v);
void fijarVolumenEfectos(RecursosJuego& recursos, float v);
