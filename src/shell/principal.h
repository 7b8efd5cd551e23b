// The entry routine: start-up, the scene loop, and the exit status.
#pragma once

#include <memory>
#include <span>
#include <string>

struct Juego;

// The arguments without the program's name. 0 after an orderly exit (SALIR or a close request),
// 1 after a fatal error (a pack that cannot be played among them), 2 for a bad command line.
int ejecutarJuego(std::span<const std::string> args = {});
// The same with a context made by the caller, which tests use to look into a run.
int ejecutarJuego(std::unique_ptr<Juego> juego, std::span<const std::string> args = {});
