// The scene machine: title, level select, play and pause, one presented frame per call.
#pragma once

struct Juego;

// The scene the game starts in, once started: play when a replay already loaded its level.
void empezarEscenas(Juego& juego);
// One frame: input and update of the current scene, its request applied, then the picture
// drawn and presented. False once the game is to end (the frame then unshown); the shutdown
// follows.
bool fotogramaJuego(Juego& juego);
