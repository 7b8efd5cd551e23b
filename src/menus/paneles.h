// The volume panel and the key-help panel of the pause scene, and the two sound groups.
#pragma once

struct Juego;

void panelVolumen(Juego& juego);
void panelTeclas(Juego& juego);
// Sets every sound of a group, in the group's order.
void fijarVolumenAmbiente(Juego& juego, float v);
void fijarVolumenEfectos(Juego& juego, float v);
