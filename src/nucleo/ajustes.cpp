// The settings file, read and written whole.
#include "nucleo/ajustes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>

#include "nucleo/archivo_pequeno.h"
#include "nucleo/reemplazo.h"
#include "nucleo/ruta.h"

namespace {
// leerAjustes refuses a longer file with a message instead of parsing part of it.
constexpr std::size_t MAX_BYTES_AJUSTES = 4096;
constexpr std::string_view CLAVE_RELOJ = "reloj";
constexpr ClaseArchivo AJUSTES{"los ajustes", true};
} // namespace

std::string codificarAjustes(const Ajustes& a) {
    return std::string(CLAVE_RELOJ) + (a.reloj ? " 1\n" : " 0\n") + codificarControles(a.controles);
}

// Starts from the defaults, so a key absent from the text keeps its default, and a repeated reloj
// line leaves the last value. Each line is offered to the controls first and then compared with
// the clock's key.
Ajustes decodificarAjustes(std::string_view texto, const std::string& nombre) {
    Ajustes a;
    int numLinea = 0;
    while (!texto.empty()) {
        ++numLinea;
        const std::size_t salto = texto.find('\n');
        const std::string_view linea = texto.substr(0, salto);
        // A last line without a newline gives npos: substr has then taken all that was left, and
        // the whole rest is removed so that the loop ends.
        texto.remove_prefix(salto == std::string_view::npos ? texto.size() : salto + 1);
        const std::size_t espacio = linea.find(' ');
        const bool vacia = linea.empty();
        // The three tests refuse an empty key, a missing space and an empty value: "reloj " has
        // its space at 5 and size 6, so 5 + 1 equals the size. This applies to unknown keys too.
        // Blank lines pass, but still count in numLinea.
        if (!vacia &&
            (espacio == 0 || espacio == std::string_view::npos || espacio + 1 == linea.size()))
            throw ErrorAjustes("Los ajustes " + citado(nombre) +
                               " est\u00e1n da\u00f1ados en la l\u00ednea " +
                               std::to_string(numLinea) + ": se espera \u00abclave valor\u00bb");
        if (vacia) continue;
        const std::string_view valor = linea.substr(espacio + 1);
        try {
            // True means the controls took the line. Their invalid_argument knows neither file nor
            // line, so the catch adds both.
            if (leerLineaControles(a.controles, linea.substr(0, espacio), valor)) continue;
        } catch (const std::invalid_argument& e) {
            throw ErrorAjustes("Los ajustes " + citado(nombre) +
                               " est\u00e1n da\u00f1ados en la l\u00ednea " +
                               std::to_string(numLinea) + ": " + e.what());
        }
        if (linea.substr(0, espacio) != CLAVE_RELOJ) continue;
        // The match is exact: "01" or "1 " is refused.
        if (valor != "0" && valor != "1")
            throw ErrorAjustes("Los ajustes " + citado(nombre) +
                               " est\u00e1n da\u00f1ados en la l\u00ednea " +
                               std::to_string(numLinea) + ": reloj es 0 o 1");
        a.reloj = valor == "1";
    }
    // Checked only after the last line because it judges the controls as a whole, which is why
    // this message has no line number.
    if (const std::string defecto = defectoControles(a.controles); !defecto.empty())
        throw ErrorAjustes("Los ajustes " + citado(nombre) +
                           " est\u00e1n da\u00f1ados: " + defecto);
    return a;
}

Ajustes leerAjustes(const std::string& ruta) {
    const ContenidoPequeno c = leerArchivoPequeno(ruta, MAX_BYTES_AJUSTES, AJUSTES);
    if (!c.fallo.empty()) throw ErrorAjustes(c.fallo);
    // An empty fallo with no bytes means the file does not exist, so fallo has to be tested first.
    return c.bytes ? decodificarAjustes(*c.bytes, ruta) : Ajustes{};
}

void escribirAjustes(const std::string& ruta, const Ajustes& a) {
    std::error_code ignorado; // a folder that cannot be made fails the replace below
    std::filesystem::create_directories(rutaDe(carpetaDe(ruta)), ignorado);
    const std::string texto = codificarAjustes(a);
    // The span points into texto without copying it, so texto must live until the call returns.
    if (const auto fallo = guardarArchivoPequeno(
            ruta, {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()}, AJUSTES))
        throw ErrorAjustes(*fallo);
}
