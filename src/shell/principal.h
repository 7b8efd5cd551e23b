// The entry routine: start-up, the scene loop, and the exit status.
#pragma once

#include <memory>

struct Juego;

int ejecutarJuego();
// The same with a context made by the caller, which tests use to look into a run.
int ejecutarJuego(std::unique_ptr<Juego> juego);
