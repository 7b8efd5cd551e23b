// The little JSON the exchange's answers are written in, read into plain values, and the text of
// a string for the requests the game writes. Numbers are doubles; nesting is bounded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MiembroJson;

struct ValorJson {
    enum class Tipo { Nulo, Logico, Numero, Texto, Lista, Objeto };
    Tipo tipo = Tipo::Nulo;
    bool logico = false;
    double numero = 0;
    std::string texto;
    std::vector<ValorJson> lista;
    std::vector<MiembroJson> objeto; // in the order written

    // The object's member of that name (the last one written), or none.
    const ValorJson* campo(std::string_view nombre) const;
    // The member as text, or empty when it is missing or not text.
    std::string textoDe(std::string_view nombre) const;
};

struct MiembroJson {
    std::string nombre;
    ValorJson valor;
};

inline constexpr int PROFUNDIDAD_MAXIMA_JSON = 16;

// The whole text as one value (blanks around it allowed), or none when it is not JSON: a
// truncated or malformed text, a nesting deeper than the bound, a string that is not UTF-8.
std::optional<ValorJson> leerJson(std::string_view texto);

// A string as JSON writes it, in quotes, with its control characters escaped.
std::string textoJson(std::string_view texto);
