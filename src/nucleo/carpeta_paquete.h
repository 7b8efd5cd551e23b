// Which files make a pack folder, stated once for the game and the level tool: the level files
// archivonivel0.dat upward, one to four, in a row from 0. No raylib in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

inline constexpr const char* ARCHIVO_NOMBRE_PAQUETE = "nombre.txt";
// Where the player's folder keeps each pack's progress (and its bests), one file per pack.
inline constexpr const char* CARPETA_PROGRESO_PAQUETES = "progreso";
inline constexpr std::size_t LARGO_MAXIMO_NOMBRE_PAQUETE = 60; // bytes

// The name a line of nombre.txt gives: without surrounding spaces, cut to at most
// LARGO_MAXIMO_NOMBRE_PAQUETE bytes, never inside a UTF-8 character nor ending on a space.
std::string nombreDePaquete(std::string_view linea);

// "archivonivelK.dat", the name of level K in a pack folder.
std::string nombreNivelPaquete(int k);
// The K of a name "archivonivelK.dat" (plain decimal, no leading zero, at most three digits), or
// -1 for any other name.
int numeroNivelPaquete(std::string_view nombre);

// The level numbers a folder's file names give, in increasing order. On a failure `error` says
// why, `alAbrir` whether the folder could not be opened at all, and `numeros` holds what was read.
struct NumerosCarpeta {
    std::vector<int> numeros;
    std::error_code error;
    bool alAbrir = false;
};
NumerosCarpeta leerNumerosCarpeta(const std::filesystem::path& carpeta);

// What keeps a folder's level numbers from being a pack: no level 0, a level past the fourth,
// or a level whose previous number is missing. `nivel` is the level the fault is about (0 when
// the first is missing).
enum class TipoFaltaPaquete { SinPrimero, DeMas, Hueco };
struct FaltaPaquete {
    TipoFaltaPaquete tipo;
    int nivel;
    bool operator==(const FaltaPaquete&) const = default;
};

// The rule on a folder's level numbers (in increasing order): every fault, the missing first
// level first and then each level in order, and how many levels run from 0 with no gap (the
// ones a pack plays).
struct ReglaPaquete {
    std::vector<FaltaPaquete> faltas;
    int seguidos = 0;
    bool valido() const { return faltas.empty(); }
};
ReglaPaquete aplicarReglaPaquete(const std::vector<int>& numeros);

// The pack's name: the first line of its nombre.txt by the rule above; empty when there is none.
std::string leerNombrePaquete(const std::filesystem::path& carpeta);

// A pack folder as every program reads it (the game, the level tool, the editor): its level
// numbers, the rule on them and its name. Each program says the faults its own way.
struct CarpetaPaquete {
    NumerosCarpeta leidos;
    ReglaPaquete regla;
    std::string nombre;
};
CarpetaPaquete leerCarpetaPaquete(const std::filesystem::path& carpeta);

// What names a pack's own files in the player's folder: the pack folder's (or level file's) name
// and a hash of its full path (`paquete`, given canonical), so two packs of the same name
// never share them and a copy elsewhere starts afresh.
std::string clavePaquete(const std::filesystem::path& paquete);
// Its progress file, relative to the game's folder: progreso/CLAVE.dat.
std::string archivoProgresoPaquete(const std::filesystem::path& paquete);
