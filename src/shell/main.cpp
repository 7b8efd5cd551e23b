// The game's executable.
#include <iostream>
#include <memory>

#include "base/juego.h"
#include "shell/argumentos_repeticion.h"
#include "shell/principal.h"

// Lends the context to leerArgumentosRepeticion before ejecutarJuego takes it over; refused
// arguments end with status 2 and no game started.
int main(int argc, char** argv) {
    auto juego = std::make_unique<Juego>();
    std::string error;
    if (!leerArgumentosRepeticion(argc, argv, *juego, error)) {
        std::cerr << "plataformas: " << error << "\n";
        return 2;
    }
    return ejecutarJuego(std::move(juego));
}
