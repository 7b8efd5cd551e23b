// An RGBA picture in memory and the few drawing operations our pixel art needs.
// Pictures are drawn small on a coarse grid and then enlarged, which gives the blocky look.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color TRANSPARENTE = {0, 0, 0, 0};

// One letter of a text drawing and the colour it stands for.
struct EntradaPaleta {
    char letra;
    Color color;
};

class Imagen {
  public:
    Imagen(int ancho, int alto, Color fondo = TRANSPARENTE);

    int ancho() const { return ancho_; }
    int alto() const { return alto_; }
    const std::vector<Color>& pixeles() const { return pixeles_; }
    Color pixel(int x, int y) const;

    // Points outside the picture are ignored; a translucent colour is laid over what is there.
    void pintar(int x, int y, Color c);
    void rectangulo(int x, int y, int ancho, int alto, Color c);
    void circulo(int cx, int cy, int radio, Color c);
    // Rows of letters looked up in the palette; letters not in it leave the pixel alone.
    void dibujoTexto(int x, int y, std::span<const std::string_view> filas,
                     std::span<const EntradaPaleta> paleta);
    void copiar(const Imagen& otra, int x, int y);

    Imagen ampliada(int factor) const;
    Imagen espejo() const;
    // The smallest box holding every pixel that is not fully transparent (0 x 0 if none is).
    Imagen recorteVisible() const;
    // Nearest neighbour: each new pixel takes the old pixel under its centre, no colour mixed.
    Imagen escalada(int ancho, int alto) const;

  private:
    int ancho_;
    int alto_;
    std::vector<Color> pixeles_;
};

// Linear blend, t from 0 (a) to 1 (b).
Color mezcla(Color a, Color b, float t);
