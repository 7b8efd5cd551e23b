// The server's command line: a table of what it takes, read in one pass, which also writes the
// help.
#pragma once

#include <span>
#include <string>

struct OpcionesServidor {
    std::string datos = "servidor-datos"; // the data folder; SQLite's file goes in it
    std::string puerto = "8090";
    std::string escuchar = "127.0.0.1";
    std::string base;  // a postgresql:// address instead of SQLite
    std::string sitio; // the web game's folder to serve too
    // An order for whoever runs the server, instead of serving: "retirar" or "copia", and the
    // hash or the file it takes.
    std::string orden;
    std::string objetivo;
    bool sinRitmo = false; // no pace limits: for a benchmark
    bool ayuda = false;
    bool version = false;
};

// Throws ErrorUso with the line to print.
OpcionesServidor leerOpciones(std::span<const std::string> args);
std::string textoAyudaServidor();
std::string textoVersionServidor();
// The port as a number (0: any free one); throws ErrorUso.
unsigned short puertoDe(const OpcionesServidor& o);
