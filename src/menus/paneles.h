// The volume panel and the key-help panel of the pause scene, and the two sound groups.
#pragma once

#include "base/estado_recursos.h"

struct Juego;

// Each panel's input for one pause frame (its sliders, MUTE, VOLVER), and its picture: the
// settings as they stood when the frame began (juego.menus.audioMostrado).
void actualizarPanelVolumen(Juego& juego);
void dibujarPanelVolumen(const Juego& juego);
void actualizarPanelTeclas(Juego& juego);
void dibujarPanelTeclas(const Juego& juego);
// Sets every sound of a group, in the group's order.
void fijarVolumenAmbiente(RecursosJuego& recursos, float v);
void fijarVolumenEfectos(RecursosJuego& recursos, float v);
