// One playing frame: the goal test, the music, the camera, the drawing, then input and physics.
// A step right hands the display to the wipe: the next calls show its frames, and the call
// after them ends the interrupted frame (see juego.escenas.cortinilla).
#pragma once

struct Juego;

void fotogramaPartida(Juego& juego);
