// The game's command line, read by one table: each entry names an option (or the bare argument)
// and the field of Argumentos it fills.
#pragma once

#include <span>
#include <string>

struct Argumentos {
    std::string paquete; // a pack folder or one level file; empty plays the shipped levels
    std::string grabar;  // --grabar: where the next level played is recorded
    std::string repetir; // --repetir: a recorded run to play back
};

// Throws ErrorUso with the line to print for anything it does not understand.
Argumentos leerArgumentos(std::span<const std::string> args);
