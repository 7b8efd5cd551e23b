// The game's command line for replays: `--grabar ARCHIVO` records the next level played,
// `--repetir ARCHIVO` plays a recorded run back. Nothing else is taken here.
#pragma once

#include <string>

struct Juego;

// Fills the context's replay file names from argv. False, with the message in `error`, when the
// arguments are not these (the entry routine then ends with status 2).
bool leerArgumentosRepeticion(int argc, const char* const* argv, Juego& juego, std::string& error);
