// The par file: read and written whole, every line checked.
#include "nucleo/pares.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "nucleo/archivo_pequeno.h"
#include "nucleo/reemplazo.h"
#include "nucleo/ruta.h"

namespace {
// Turns the par map into text and back, and stores it through the small-file helpers. On reading,
// a line counts only when both fields parse, the frame count is in range and the checksum is new;
// one bad line refuses the whole file. On writing, the map's order makes the lines come out sorted
// by checksum. Failures in both directions reach the caller as ErrorPares.
constexpr std::size_t MAX_BYTES_PARES = 1 << 20;
constexpr ClaseArchivo PARES{"los pares", true};

// std::from_chars stops at the first character it cannot use, so the end it reports must be the
// field's end: "12x" is refused. Nine characters at most keep the value far inside a long long in
// either base.
bool leerCampo(std::string_view campo, int base, long long& valor) {
    if (campo.empty() || campo.size() > 9) return false;
    const auto [fin, ec] = std::from_chars(campo.data(), campo.data() + campo.size(), valor, base);
    return ec == std::errc{} && fin == campo.data() + campo.size();
}
} // namespace

std::string codificarPares(const Pares& p) {
    std::string texto;
    for (const auto& [suma, fotogramas] : p) {
        char linea[32];
        // The longest line needs 22 bytes: eight digits, the space, eleven characters for an int,
        // the newline and the terminator.
        std::snprintf(linea, sizeof linea, "%08x %d\n", static_cast<unsigned>(suma), fotogramas);
        texto += linea;
    }
    return texto;
}

Pares decodificarPares(std::string_view texto, const std::string& nombre) {
    Pares p;
    int numLinea = 0;
    while (!texto.empty()) {
        ++numLinea;
        const std::size_t salto = texto.find('\n');
        // A last line without its newline is refused even if it would parse, since "0000000a 12"
        // may be what is left of "0000000a 120".
        if (salto == std::string_view::npos)
            throw ErrorPares("Los pares " + citado(nombre) +
                             " est\u00e1n cortados en la l\u00ednea " + std::to_string(numLinea));
        const std::string_view linea = texto.substr(0, salto);
        texto.remove_prefix(salto + 1);
        const std::size_t espacio = linea.find(' ');
        long long suma = 0, fotogramas = 0;
        // The order matters: a space at position 8 proves that linea[0] exists and that the
        // checksum fits 32 bits. The sign is refused here because std::from_chars would take a
        // minus. The insertion comes last and fails on a repeated checksum, so a duplicate spoils
        // its line.
        const bool bien =
            espacio == 8 && linea[0] != '-' && linea[0] != '+' &&
            leerCampo(linea.substr(0, espacio), 16, suma) &&
            leerCampo(linea.substr(espacio + 1), 10, fotogramas) && fotogramas >= SIN_PAR &&
            fotogramas <= MAX_FOTOGRAMAS_PAR &&
            p.emplace(static_cast<std::uint32_t>(suma), static_cast<int>(fotogramas)).second;
        if (!bien)
            throw ErrorPares("Los pares " + citado(nombre) +
                             " est\u00e1n da\u00f1ados en la l\u00ednea " +
                             std::to_string(numLinea));
    }
    return p;
}

Pares leerPares(const std::string& ruta) {
    const ContenidoPequeno c = leerArchivoPequeno(ruta, MAX_BYTES_PARES, PARES);
    if (!c.fallo.empty()) throw ErrorPares(c.fallo);
    return c.bytes ? decodificarPares(*c.bytes, ruta) : Pares{};
}

void escribirPares(const std::string& ruta, const Pares& p) {
    const std::string texto = codificarPares(p);
    if (const auto fallo = guardarArchivoPequeno(
            ruta, {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()}, PARES))
        throw ErrorPares(*fallo);
}

std::string archivoParesPropios(const std::string& carpetaProgreso) {
    return carpetaProgreso + ARCHIVO_PARES_PROPIOS;
}

void escribirParesPropios(const std::string& ruta, const Pares& p) {
    std::error_code ignorado; // a folder that cannot be made fails the write below
    std::filesystem::create_directories(rutaDe(carpetaDe(ruta)), ignorado);
    escribirPares(ruta, p);
}
