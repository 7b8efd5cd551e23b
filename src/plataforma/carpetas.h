// Where the player's own files live on each platform.
#pragma once

#include <optional>
#include <string>

// The player's data folder, which the editor's own pack, its copies and on Windows the game's
// progress go in: on Linux plataformas/ in XDG_DATA_HOME when that is an absolute path, else in
// ~/.local/share (empty when there is no HOME either); on Windows Plataformas in the profile's
// %APPDATA% (empty when there is none).
std::string carpetaDatosJugador();

// The player's configuration folder, where the game's settings go: on Linux plataformas/ in
// XDG_CONFIG_HOME when that is an absolute path, else in ~/.config (empty when there is no HOME
// either); on Windows the same folder as carpetaDatosJugador.
std::string carpetaConfiguracionJugador();

// The folder the running program's own file is in, as UTF-8 text; empty when the system does
// not say.
std::string carpetaDelPrograma();

// The game's program as the editor finds it beside its own: the file the build makes here
// ("juego"), or on Windows plataformas.exe.
extern const char* const PROGRAMA_JUEGO_VECINO;

// What the game's progress files are named from: "" for the working folder (Linux, where the
// launcher starts the game in the player's data folder, the browser, and any program that has
// not called situarJuego), or on Windows, once situarJuego has made it, the player's data
// folder with a '/' at the end, as the game's own folder is never written.
std::string carpetaProgresoJuego();

// What carpetaProgresoJuego says in a game this program starts: the installed launcher
// (`porLanzador`) starts it in the player's data folder; the game beside this program runs in
// this working folder on Linux, and situarJuego puts it in the player's data folder on Windows.
// Nothing when that folder is the player's data folder and there is none.
std::optional<std::string> carpetaProgresoJuegoLanzado(bool porLanzador);
