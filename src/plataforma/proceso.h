// What a program's entry gets from its system before anything else runs.
#pragma once

#include <string>
#include <vector>

// The command line's arguments after the program's name, in UTF-8. On Windows they are read
// in full from the wide command line, and a window program started from a console prints its
// --help, --version and errors there.
std::vector<std::string> argumentosDelProceso(int argc, char** argv);

// Before the game starts: on Windows it plays from its own folder, whatever folder it was
// started in (a pack or replay named on the command line is passed on by its full path), and
// the player's data folder is made, with the shipped progress copied in on the first start.
// On Linux the launcher does all of that, and here nothing is done.
void situarJuego(std::vector<std::string>& args);

// Ends the process on the spot with that status, once what it printed is flushed: no exit
// handler, no library's teardown, no DLL told. For a program that stopped where it stood (a
// fatal error), whose loaded assets and other threads the system then reclaims.
[[noreturn]] void terminarAlInstante(int estado);
