// Start-up and the one orderly way out.
#pragma once

struct Juego;

void iniciarJuego(Juego& juego);
[[noreturn]] void cerrarJuego(Juego& juego);
