// The title scene: picture, JUGAR and SALIR, the progress-reset button and the credit line.
#pragma once

struct Juego;

// Entering the scene puts its boxes back to black and places the reset button.
void entrarTitulo(Juego& juego);
// One frame. JUGAR opens the level select, ENTER asks for play and SALIR for the end (the frame
// is then left unpresented); the scene machine acts on them after the frame.
void fotogramaTitulo(Juego& juego);
