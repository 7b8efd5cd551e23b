// The goal flag: touching it ends the level; the shell then opens the next one.
#pragma once

struct Juego;

// True when the level was finished in this frame: the music stopped, the cursor back and the
// player put back at the start. The frame then draws nothing.
bool comprobarMeta(Juego& juego);
