// The game's command line, read by one table: each entry names an option (or the bare argument)
// and the field of Argumentos it fills.
#pragma once

#include <span>
#include <string>

struct Argumentos {
    std::string paquete; // a pack folder or one level file; empty plays the shipped levels
};

// Throws ErrorUso with the line to print for anything it does not understand.
Argumentos leerArgumentos(std::span<const std::string> args);
