// The pause scene: a menu over the frozen picture of play, or one of its two panels.
#pragma once

struct Juego;

// The menu's layout, computed once from the start-up screen size.
void calcularDisposicionPausa(Juego& juego);
void fotogramaPausa(Juego& juego);
