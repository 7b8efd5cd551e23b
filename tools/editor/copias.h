// Earlier versions of a saved level, kept out of the pack so that a pack folder holds only what
// its author made: in the player's data folder, ${XDG_DATA_HOME:-~/.local/share}/plataformas/
// copias/, one folder per pack (or lone level file) named as the game names that pack's
// progress, with the last few versions of each of its levels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int COPIAS_GUARDADAS = 5;
inline constexpr const char* CARPETA_COPIAS = "copias";

// Where the copies of the levels of `paquete` (a pack folder, or one level file) go; empty when
// there is no data folder.
std::string carpetaCopias(const std::string& paquete);
// Keeps `datos` as the newest copy of the level file `nombre` in `carpeta` (made when missing):
// NOMBRE.N, N one more than the newest there, written through the game's safe replace; then
// removes all but the newest COPIAS_GUARDADAS. Throws ErrorArchivo.
void guardarCopia(const std::string& carpeta, const std::string& nombre,
                  std::span<const std::uint8_t> datos);
// The copies of `nombre` in `carpeta`, oldest first.
std::vector<std::string> copiasDe(const std::string& carpeta, const std::string& nombre);
