// The scene machine: title, level select, play and pause, one frame per call.
#pragma once

struct Juego;

// The scene the game starts in, once started: play when a replay already loaded its level.
void empezarEscenas(Juego& juego);
// Runs one frame of the current scene (or of the wipe on the display), then applies what it
// asked for: another scene, or the end. False once the game is to end; the shutdown follows.
bool fotogramaJuego(Juego& juego);
