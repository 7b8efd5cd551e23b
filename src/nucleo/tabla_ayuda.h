// The options' table of every program's --help, in two columns: what is typed, then what it
// does, its later lines under the first.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FilaAyuda {
    std::string que;       // "--grabar ARCHIVO"
    std::string_view hace; // its lines split by '\n'
};

// The rows, each line ending in '\n', indented by `sangria` spaces and two spaces between the
// columns.
std::string tablaAyuda(std::span<const FilaAyuda> filas, std::size_t sangria);

// "NOMBRE VALOR", either one alone, as an option's first column (nullptr: none).
std::string cabezaOpcion(const char* nombre, const char* valor);

// A program's table of options (each with `nombre`, `valor` and `ayuda`), indented by two.
template <class Opciones> std::string tablaOpciones(const Opciones& opciones) {
    std::vector<FilaAyuda> filas;
    for (const auto& o : opciones)
        filas.push_back({cabezaOpcion(o.nombre, o.valor), o.ayuda});
    return tablaAyuda(filas, 2);
}
