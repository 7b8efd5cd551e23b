// Between the Windows process's start and the Windows folders.
#pragma once

#include <string>

// The game's progress files go in `carpeta` from now on ("" for the working folder).
void fijarCarpetaProgresoJuego(const std::string& carpeta);
