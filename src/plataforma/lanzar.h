// Another program run to its end, as the editor runs the game.
#pragma once

#include <string>
#include <vector>

// Runs `programa` with `args` and waits for it to end. Its exit status (128 + the signal for
// one a signal ended), or -1 with the system's reason in `motivo` when it could not be run or
// waited for.
int ejecutarYEsperar(const std::string& programa, const std::vector<std::string>& args,
                     std::string& motivo);
