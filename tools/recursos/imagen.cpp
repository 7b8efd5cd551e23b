// Drawing into an RGBA picture: plain pixels, boxes, discs and palette drawings.
#include "imagen.h"

#include <algorithm>

// Keeps a picture as one vector of colours, row after row, and draws on it. The drawing methods
// all go through pintar, so clipping and blending live in one place. The methods that return a
// picture write its pixels directly instead, which copies colours exactly and leaves the source
// unchanged. Neither side may be negative, since their product becomes the vector's length.
Imagen::Imagen(int ancho, int alto, Color fondo)
    : ancho_(ancho), alto_(alto), pixeles_(static_cast<std::size_t>(ancho) * alto, fondo) {}

// Reading outside the picture gives TRANSPARENTE, so callers need no bounds check.
Color Imagen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_) return TRANSPARENTE;
    return pixeles_[static_cast<std::size_t>(y) * ancho_ + x];
}

void Imagen::pintar(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_) return;
    Color& destino = pixeles_[static_cast<std::size_t>(y) * ancho_ + x];
    // An empty pixel takes the new colour whole, alpha included; blending would gain nothing from
    // its hidden colour.
    if (c.a == 255 || destino.a == 0) {
        destino = c;
        return;
    }
    // Over an opaque or translucent pixel: the usual "over" rule in whole numbers.
    const int aOrigen = c.a, aDestino = destino.a * (255 - c.a) / 255;
    // White at alpha 128 over opaque black: aDestino is 127, aFinal 255, and each channel becomes
    // 255 * 128 / 255 = 128.
    const int aFinal = aOrigen + aDestino;
    if (aFinal == 0) return;
    auto canal = [&](std::uint8_t o, std::uint8_t d) {
        return static_cast<std::uint8_t>((o * aOrigen + d * aDestino) / aFinal);
    };
    // All four channels are worked out from the old pixel before the assignment replaces it.
    destino = {canal(c.r, destino.r), canal(c.g, destino.g), canal(c.b, destino.b),
               static_cast<std::uint8_t>(aFinal)};
}

// The loop bounds are cut to the picture, and a zero or negative size draws nothing.
void Imagen::rectangulo(int x, int y, int ancho, int alto, Color c) {
    for (int j = std::max(0, y); j < std::min(alto_, y + alto); ++j)
        for (int i = std::max(0, x); i < std::min(ancho_, x + ancho); ++i)
            pintar(i, j, c);
}

// The disc is 2 * radio + 1 pixels wide. With radio 2 the limit is 6, so (2, 1) is in with 5 and
// the corner (2, 2) is out with 8.
void Imagen::circulo(int cx, int cy, int radio, Color c) {
    // r*r + r rounds the outline the way pixel artists draw small circles.
    const int limite = radio * radio + radio;
    for (int dy = -radio; dy <= radio; ++dy)
        for (int dx = -radio; dx <= radio; ++dx)
            if (dx * dx + dy * dy <= limite) pintar(cx + dx, cy + dy, c);
}

void Imagen::dibujoTexto(int x, int y, std::span<const std::string_view> filas,
                         std::span<const EntradaPaleta> paleta) {
    for (std::size_t j = 0; j < filas.size(); ++j) {
        for (std::size_t i = 0; i < filas[j].size(); ++i) {
            const auto entrada = std::find_if(paleta.begin(), paleta.end(), [&](const auto& e) {
                return e.letra == filas[j][i];
            });
            if (entrada != paleta.end())
                pintar(x + static_cast<int>(i), y + static_cast<int>(j), entrada->color);
        }
    }
}

void Imagen::copiar(const Imagen& otra, int x, int y) {
    for (int j = 0; j < otra.alto(); ++j)
        for (int i = 0; i < otra.ancho(); ++i)
            pintar(x + i, y + j, otra.pixel(i, j));
}

// Integer division repeats each pixel: with factor 3, columns 0 to 2 all read old column 0.
Imagen Imagen::ampliada(int factor) const {
    Imagen grande(ancho_ * factor, alto_ * factor);
    for (int y = 0; y < grande.alto_; ++y)
        for (int x = 0; x < grande.ancho_; ++x)
            grande.pixeles_[static_cast<std::size_t>(y) * grande.ancho_ + x] =
                pixel(x / factor, y / factor);
    return grande;
}

Imagen Imagen::espejo() const {
    Imagen reflejada(ancho_, alto_);
    for (int y = 0; y < alto_; ++y)
        for (int x = 0; x < ancho_; ++x)
            reflejada.pixeles_[static_cast<std::size_t>(y) * ancho_ + x] = pixel(ancho_ - 1 - x, y);
    return reflejada;
}

Imagen Imagen::recorteVisible() const {
    // The box starts inside out, so the first visible pixel sets all four edges and x1 stays -1
    // when there is none.
    int x0 = ancho_, y0 = alto_, x1 = -1, y1 = -1;
    for (int y = 0; y < alto_; ++y) {
        for (int x = 0; x < ancho_; ++x) {
            if (pixel(x, y).a == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return Imagen(0, 0);
    // Both edges belong to the box, hence the + 1: columns 3 to 7 make a width of 5.
    Imagen recorte(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < recorte.alto_; ++y)
        for (int x = 0; x < recorte.ancho_; ++x)
            recorte.pixeles_[static_cast<std::size_t>(y) * recorte.ancho_ + x] =
                pixel(x0 + x, y0 + y);
    return recorte;
}

// Doubled coordinates reach pixel centres without fractions. Going from 4 columns to 2, x = 0
// reads 1 * 4 / 4 = 1 and x = 1 reads 3 * 4 / 4 = 3.
Imagen Imagen::escalada(int ancho, int alto) const {
    Imagen nueva(ancho, alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            nueva.pixeles_[static_cast<std::size_t>(y) * ancho + x] =
                pixel((2 * x + 1) * ancho_ / (2 * ancho), (2 * y + 1) * alto_ / (2 * alto));
    return nueva;
}

// Clamping t keeps each channel within 0..255, and the 0.5 makes the cast round to nearest: 0 to
// 255 at t = 0.5 gives 128.
Color mezcla(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto canal = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return {canal(a.r, b.r), canal(a.g, b.g), canal(a.b, b.b), canal(a.a, b.a)};
}
