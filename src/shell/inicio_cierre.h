// Start-up and the one orderly way out.
#pragma once

struct Juego;

void iniciarJuego(Juego& juego);
void cerrarJuego(Juego& juego);
