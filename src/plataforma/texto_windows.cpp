// UTF-8 to and from UTF-16 with Windows' own conversion; a byte that is not UTF-8 becomes U+FFFD.
#include "plataforma/texto_windows.h"

#include <windows.h>

// Converts in two calls each way: the first, given no buffer, only returns the length needed, and
// the second fills a string of exactly that size.
std::wstring anchoDeUtf8(const std::string& texto) {
    // The conversion fails on a length of zero, so empty text is answered here.
    if (texto.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring ancho(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), ancho.data(), n);
    return ancho;
}

std::string utf8DeAncho(const std::wstring& texto) {
    if (texto.empty()) return {};
    // n counts bytes, not characters: "€" gives 3.
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), utf8.data(), n,
                        nullptr, nullptr);
    return utf8;
}
