// One playing frame: the goal test, the music, the camera, the drawing, then input and physics.
#pragma once

struct Juego;

void fotogramaPartida(Juego& juego);
