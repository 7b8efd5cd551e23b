// The errors that end the game early: a fatal error carrying the game's own message, and a
// command line it cannot use. The entry routine turns each into its exit status.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "nucleo/motivo_sistema.h"
#include "nucleo/ruta.h"

// A data file that cannot be used. The message is the game's own text, exactly.
class ErrorFatal : public std::runtime_error {
  public:
    explicit ErrorFatal(const char* mensaje) : std::runtime_error(mensaje) {}
    explicit ErrorFatal(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

// The line that follows a data file's fatal message: what could not be done to which file, by
// its full path, and why. A file named from the working folder that is not there means the game
// was started elsewhere: the line says where it reads its data from.
inline std::string lineaArchivo(const char* accion, const std::string& ruta, int error) {
    std::error_code ignorado;
    const std::filesystem::path completa = std::filesystem::absolute(rutaDe(ruta), ignorado);
    std::string linea = std::string(accion) + " " + completa.lexically_normal().string() + ": " +
                        motivoSistema(error);
    if (error == ENOENT && rutaDe(ruta).is_relative())
        linea += ". El juego lee sus datos de assets/ en la carpeta donde se arranca: "
                 "arráncalo desde su carpeta, la que tiene assets/";
    return linea + "\n";
}

// A command line the game does not understand; the message is the line to print.
class ErrorUso : public std::runtime_error {
  public:
    explicit ErrorUso(const std::string& mensaje) : std::runtime_error(mensaje) {}
};
