// The name rule, code point by code point.
#include "nombres.h"

#include <cstdint>

#include "rechazo.h"

namespace {
// The code point at s[i], whose length goes in `largo`; s is valid UTF-8.
char32_t puntoEn(std::string_view s, std::size_t i, std::size_t& largo) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[i + k]); };
    if (b(0) < 0x80) return largo = 1, b(0);
    if (b(0) < 0xE0) return largo = 2, char32_t(b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (b(0) < 0xF0)
        return largo = 3, char32_t(b(0) & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return largo = 4, char32_t(b(0) & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 |
                          char32_t(b(2) & 0x3F) << 6 | (b(3) & 0x3F);
}

// Controls, and the characters that show nothing or turn the text's direction around.
bool invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}
} // namespace

void comprobarNombre(std::string_view nombre, std::size_t maximo, const std::string& que) {
    if (nombre.empty()) throw Rechazo(MAL_FORMADA, que + " está vacío");
    std::size_t puntos = 0;
    for (std::size_t i = 0, largo = 0; i < nombre.size(); i += largo, ++puntos)
        if (invisible(puntoEn(nombre, i, largo)))
            throw Rechazo(MAL_FORMADA, que + " tiene un carácter de control o invisible");
    if (puntos > maximo)
        throw Rechazo(MAL_FORMADA, que + " tiene " + std::to_string(puntos) +
                                       " caracteres, más de los " + std::to_string(maximo) +
                                       " admitidos");
    if (nombre.front() == ' ' || nombre.back() == ' ')
        throw Rechazo(MAL_FORMADA, que + " empieza o acaba con un espacio");
}
