// Which files make a pack folder: the level file names, reading them from a folder, and the rule
// (level 0 first, no gap, no fifth level) the game and the level tool both apply.
#include "nucleo/carpeta_paquete.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "nucleo/constantes.h"

namespace {
constexpr std::string_view PREFIJO_NIVEL = "archivonivel";
constexpr std::string_view SUFIJO_NIVEL = ".dat";
// Keeps the number at 999 or below, so the int built digit by digit cannot overflow.
constexpr std::size_t MAX_CIFRAS = 3;
} // namespace

std::string nombreNivelPaquete(int k) {
    return std::string(PREFIJO_NIVEL) + std::to_string(k) + std::string(SUFIJO_NIVEL);
}

// The inverse of nombreNivelPaquete for numbers up to 999, with -1 for any other name. A leading
// zero is refused, so "archivonivel07.dat" cannot stand for the same level as "archivonivel7.dat".
int numeroNivelPaquete(std::string_view nombre) {
    // Requiring more than both lengths together leaves at least one character for the number and
    // keeps prefix and suffix from overlapping.
    if (nombre.size() <= PREFIJO_NIVEL.size() + SUFIJO_NIVEL.size() ||
        !nombre.starts_with(PREFIJO_NIVEL) || !nombre.ends_with(SUFIJO_NIVEL))
        return -1;
    nombre.remove_prefix(PREFIJO_NIVEL.size());
    nombre.remove_suffix(SUFIJO_NIVEL.size());
    if (nombre.size() > MAX_CIFRAS || (nombre.size() > 1 && nombre[0] == '0')) return -1;
    int k = 0;
    for (char c : nombre) {
        if (c < '0' || c > '9') return -1;
        k = k * 10 + (c - '0');
    }
    return k;
}

std::string nombreDePaquete(std::string_view linea) {
    constexpr std::string_view ESPACIOS = " \t\r";
    const auto inicio = linea.find_first_not_of(ESPACIOS);
    if (inicio == std::string_view::npos) return "";
    linea.remove_prefix(inicio);
    if (linea.size() > LARGO_MAXIMO_NOMBRE_PAQUETE) {
        // Back to the start of the character the cut falls in: UTF-8 continuation bytes are
        // 10xxxxxx, and half a character would draw as garbage.
        std::size_t corte = LARGO_MAXIMO_NOMBRE_PAQUETE;
        // linea[corte] is the first byte to be dropped. If it continues a character, that
        // character began before the cut, so the cut moves back to its first byte and drops it
        // whole.
        while (corte > 0 && (static_cast<unsigned char>(linea[corte]) & 0xC0) == 0x80)
            --corte;
        linea = linea.substr(0, corte);
    }
    // Trailing spaces go after the cut, which may end on one too.
    return std::string(linea.substr(0, linea.find_last_not_of(ESPACIOS) + 1));
}

NumerosCarpeta leerNumerosCarpeta(const std::filesystem::path& carpeta) {
    namespace fs = std::filesystem;
    NumerosCarpeta leidos;
    fs::directory_iterator it(carpeta, leidos.error);
    // Separates a folder that could not be opened from an error met later, while going through its
    // entries.
    leidos.alAbrir = static_cast<bool>(leidos.error);
    // The error_code forms report failures without throwing; an error midway ends the loop and
    // keeps the numbers found so far.
    for (; !leidos.error && it != fs::directory_iterator(); it.increment(leidos.error)) {
        const int k = numeroNivelPaquete(it->path().filename().string());
        if (k >= 0) leidos.numeros.push_back(k);
    }
    // Directory order is unspecified, and aplicarReglaPaquete compares neighbours, so it needs
    // them ascending.
    std::sort(leidos.numeros.begin(), leidos.numeros.end());
    return leidos;
}

// Expects ascending numbers. For {0, 2, 3}, 2 is a Hueco because 0 precedes it, while 3 follows 2
// and adds no fault. For {1}, both SinPrimero and a Hueco at 1 are reported. A number from
// NUM_NIVELES up is only DeMas, even after a gap.
ReglaPaquete aplicarReglaPaquete(const std::vector<int>& numeros) {
    ReglaPaquete regla;
    if (numeros.empty() || numeros[0] != 0)
        regla.faltas.push_back({TipoFaltaPaquete::SinPrimero, 0});
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        const int k = numeros[i];
        if (k >= NUM_NIVELES)
            regla.faltas.push_back({TipoFaltaPaquete::DeMas, k});
        else if (k > 0 && (i == 0 || numeros[i - 1] != k - 1))
            regla.faltas.push_back({TipoFaltaPaquete::Hueco, k});
        // Advances only on the exact next number, so it stops for good at the first gap.
        if (k == regla.seguidos) ++regla.seguidos;
    }
    return regla;
}

std::string leerNombrePaquete(const std::filesystem::path& carpeta) {
    std::ifstream archivo(carpeta / ARCHIVO_NOMBRE_PAQUETE);
    std::string linea;
    if (!archivo || !std::getline(archivo, linea)) return "";
    return nombreDePaquete(linea);
}

// The rule is applied even when reading failed, possibly to a partial list, so leidos.error must
// be checked before trusting regla. The name is read only if the listing succeeded.
CarpetaPaquete leerCarpetaPaquete(const std::filesystem::path& carpeta) {
    CarpetaPaquete leida;
    leida.leidos = leerNumerosCarpeta(carpeta);
    leida.regla = aplicarReglaPaquete(leida.leidos.numeros);
    if (!leida.leidos.error) leida.nombre = leerNombrePaquete(carpeta);
    return leida;
}

// Joins the folder's name, for readability, to a hash of the whole path, which tells apart folders
// of the same name in different places. The path is hashed as written, so another spelling of it
// gives another key. Progress files are named from this, so changing any step here would leave
// existing ones unfound.
std::string clavePaquete(const std::filesystem::path& paquete) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    // Unsigned, so that bytes from 0x80 up are not sign-extended into the high bits of h.
    for (unsigned char c : paquete.string()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::string nombre;
    // Works byte by byte, so a two-byte UTF-8 letter becomes "__"; the result is plain ASCII and
    // the resize below cannot split a character.
    for (char c : paquete.filename().string())
        nombre += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_'
                      ? c
                      : '_';
    if (nombre.size() > LARGO_MAXIMO_NOMBRE_PAQUETE) nombre.resize(LARGO_MAXIMO_NOMBRE_PAQUETE);
    // Sixteen hexadecimal digits for 64 bits, plus the terminator.
    char cifras[17];
    std::snprintf(cifras, sizeof cifras, "%016llx", static_cast<unsigned long long>(h));
    return nombre + "-" + cifras;
}

std::string archivoProgresoPaquete(const std::filesystem::path& paquete) {
    return std::string(CARPETA_PROGRESO_PAQUETES) + "/" + clavePaquete(paquete) + ".dat";
}
