// The scene loop: title (with the level select inside it), play and pause as nested frame loops.
#pragma once

struct Juego;

// Runs until the game ends through cerrarJuego.
[[noreturn]] void bucleEscenas(Juego& juego);
