// F7: the open pack published on an exchange in one key, each level with its last finishing run
// in the test play since its last change; the server given once (--servidor), the author's name
// asked the first time; the transfer on a thread of its own, its progress on the message line.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nucleo/repeticion.h"

struct Editor;

// A level finished in the test play: the level's bytes as played, and the run.
struct TerminadaEnPrueba {
    std::vector<std::uint8_t> nivel;
    Repeticion recorrido;
};

class EnvioPaquete;

struct PublicacionEditor {
    std::string servidor;                        // HOST[:PUERTO]; empty until given
    std::map<int, TerminadaEnPrueba> terminadas; // by level of the pack, from 0
    bool nombrandoJugador = false;               // the name field asks for the author's name there
    std::shared_ptr<EnvioPaquete> envio;         // the publish under way, or the last one
};

// The server given on the command line (then remembered), or the one remembered; a wrong one is
// the message.
void elegirServidor(Editor& editor, const std::string& dado);
// The test play reached the flag: its run kept for the level as it was played.
void guardarTerminada(Editor& editor);
// F7. False, with the reason as the message, when nothing was sent.
bool empezarPublicacion(Editor& editor);
// The name field closed while it asked for the author's name: with `guardar`, the publish goes on
// with that name.
void terminarNombreJugador(Editor& editor, bool guardar);
// Each frame: the message follows the publish under way.
void seguirPublicacion(Editor& editor);
