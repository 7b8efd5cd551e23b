// The goal flag: touching it ends the level and opens the next one.
#pragma once

struct Juego;

// True when the level was finished in this frame; the frame then draws nothing.
bool comprobarMeta(Juego& juego);
