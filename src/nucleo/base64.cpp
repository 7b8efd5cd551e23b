// Three bytes to four characters, the last group padded with '='.
#include "nucleo/base64.h"

// Packs each group of up to three bytes into the top of 24 bits and emits four 6-bit indices, with
// '=' for those that hold no data: the single byte 0x4D gives indices 19 and 16, so "TQ==".
std::string aBase64(std::span<const std::uint8_t> datos) {
    static constexpr char ALFABETO[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string texto;
    // Rounds up to whole groups: 4 bytes reserve 8 characters.
    texto.reserve((datos.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < datos.size(); i += 3) {
        const std::size_t n = datos.size() - i < 3 ? datos.size() - i : 3;
        std::uint32_t grupo = std::uint32_t(datos[i]) << 16;
        if (n > 1) grupo |= std::uint32_t(datos[i + 1]) << 8;
        if (n > 2) grupo |= datos[i + 2];
        texto += ALFABETO[(grupo >> 18) & 63];
        texto += ALFABETO[(grupo >> 12) & 63];
        texto += n > 1 ? ALFABETO[(grupo >> 6) & 63] : '=';
        texto += n > 2 ? ALFABETO[grupo & 63] : '=';
    }
    return texto;
}
