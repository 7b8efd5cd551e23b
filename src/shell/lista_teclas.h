// `--teclas`: the player's table of actions as the settings file leaves it, in three columns
// (action, keys, gamepad button), and where that file is.
#pragma once

#include <string>

#include "nucleo/controles.h"

// The table and its place; `ruta` empty: there is no configuration folder to keep it in;
// `existe` false: there is no file there yet.
std::string textoTeclas(const Controles& controles, const std::string& ruta, bool existe);
// Reads the settings file as the game does (damaged: one line on standard error and the
// defaults) and prints textoTeclas on standard output.
void mostrarTeclas();
