// The options' table of the programs' help (nucleo/tabla_ayuda.h).
#include "nucleo/tabla_ayuda.h"

#include <algorithm>

namespace {
// Columns are counted in characters: what is typed may hold letters outside ASCII (UTF-8).
std::size_t anchura(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "ñ" is two bytes but one column.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
} // namespace

std::string tablaAyuda(std::span<const FilaAyuda> filas, std::size_t sangria) {
    std::size_t ancho = 0;
    // The widest first cell is found before any row is written, so the unsigned `ancho -
    // anchura(f.que)` below cannot wrap.
    for (const FilaAyuda& f : filas)
        ancho = std::max(ancho, anchura(f.que));
    std::string texto;
    for (const FilaAyuda& f : filas) {
        texto += std::string(sangria, ' ') + f.que + std::string(ancho - anchura(f.que) + 2, ' ');
        std::string_view resto = f.hace;
        for (bool siguiente = false; !resto.empty(); siguiente = true) {
            // With no '\n' left, `fin` is the whole rest. For "a\nb" the passes drop 2 characters,
            // then 1, and a final '\n' adds no blank line.
            const std::size_t fin = std::min(resto.find('\n'), resto.size());
            if (siguiente) texto += std::string(sangria + ancho + 2, ' ');
            texto += std::string(resto.substr(0, fin)) + "\n";
            resto.remove_prefix(std::min(fin + 1, resto.size()));
        }
    }
    return texto;
}

std::string cabezaOpcion(const char* nombre, const char* valor) {
    const std::string n = nombre != nullptr ? nombre : "";
    if (valor == nullptr) return n;
    return n + (n.empty() ? "" : " ") + valor;
}
