// The game's command line, read by one table: each entry names an option (or the bare argument),
// the field of Argumentos it fills and what the help says of it.
#pragma once

#include <span>
#include <string>

struct Argumentos {
    std::string paquete;  // a pack folder or one level file; empty plays the shipped levels
    std::string grabar;   // --grabar: where the next level played is recorded
    std::string repetir;  // --repetir: a recorded run to play back
    bool ayuda = false;   // --help: print textoAyuda() and nothing else
    bool version = false; // --version: print textoVersion() and nothing else
    bool teclas = false;  // --teclas: print the player's keys and where they are kept
};

// Throws ErrorUso with the line to print for anything it does not understand.
Argumentos leerArgumentos(std::span<const std::string> args);
// The usage and every entry of the table, under the name the program was started by.
std::string textoAyuda();
// "NAME VERSION" and a line end.
std::string textoVersion();
