// The generated pictures and sounds: the sizes and shapes the game relies on, and the
// synthesiser's notes, patterns and WAV files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dibujos.h"
#include "generador.h"
#include "sonido.h"
#include "sonidos.h"

namespace {

// Searches the catalogue by exact file name and draws the picture afresh on each call. A name that
// is not there throws, so a misspelt name stops the test instead of letting it check some empty
// picture.
Imagen dibujar(std::string_view archivo) {
    for (const Dibujo& d : catalogoDibujos())
        if (d.archivo == archivo) return d.dibujar();
    throw std::invalid_argument("no está en el catálogo: " + std::string(archivo));
}

bool opaco(const Imagen& img, int x, int y) {
    return img.pixel(x, y).a == 255;
}

TEST(Dibujos, CadaArchivoConSuTamano) {
    const std::map<std::string, std::pair<int, int>> tamanos = {
        {"player1.png", {100, 100}},       {"player2.png", {100, 100}},
        {"player3.png", {100, 100}},       {"player4.png", {100, 100}},
        {"player5.png", {100, 100}},       {"player6.png", {100, 100}},
        {"fondo.png", {960, 540}},         {"fondoInicio.png", {800, 480}},
        {"plataforma.png", {250, 40}},     {"suelo.png", {1920, 140}},
        {"texturaBandera.png", {60, 100}}, {"texturaBotonReinicio.png", {100, 100}},
    };
    // Names already met. The loop proves that what the catalogue holds is in the table, and the
    // count after it proves the reverse.
    std::set<std::string> vistos;
    for (const Dibujo& d : catalogoDibujos()) {
        const std::string nombre(d.archivo);
        // This has to stop the test, because tamanos.at(nombre) below would throw for an unknown
        // name.
        ASSERT_TRUE(tamanos.contains(nombre)) << nombre;
        EXPECT_TRUE(vistos.insert(nombre).second) << "repetido: " << nombre;
        const Imagen img = d.dibujar();
        EXPECT_EQ(img.ancho(), tamanos.at(nombre).first) << nombre;
        EXPECT_EQ(img.alto(), tamanos.at(nombre).second) << nombre;
    }
    // The names seen are known to be in the table and a set holds no repeats, so equal counts mean
    // that no picture in the table is missing from the catalogue.
    EXPECT_EQ(vistos.size(), tamanos.size());
}

TEST(Dibujos, ElJugadorLlenaSuCajaHastaLosPies) {
    for (const char* archivo : {"player1.png", "player2.png", "player3.png", "player4.png",
                                "player5.png", "player6.png"}) {
        const Imagen img = dibujar(archivo);
        // Transparent around the figure...
        for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}})
            EXPECT_EQ(img.pixel(x, y).a, 0) << archivo << " " << x << "," << y;
        // ...whose feet rest on the bottom of the box, or the player would seem to float.
        bool pies = false;
        // One opaque pixel anywhere in the bottom row is enough; which columns the feet occupy is
        // left free.
        for (int x = 0; x < img.ancho(); ++x)
            pies = pies || opaco(img, x, img.alto() - 1);
        EXPECT_TRUE(pies) << archivo;
        // Every pixel is either fully drawn or fully clear: no halo over the sky.
        for (const Color& c : img.pixeles())
            EXPECT_TRUE(c.a == 0 || c.a == 255) << archivo;
    }
}

TEST(Dibujos, LosPasosHaciaLaIzquierdaSonReflejos) {
    EXPECT_EQ(dibujar("player4.png").pixeles(), dibujar("player2.png").espejo().pixeles());
    EXPECT_EQ(dibujar("player5.png").pixeles(), dibujar("player3.png").espejo().pixeles());
    // And the standing, walking and jumping pictures all differ.
    const char* distintos[] = {"player1.png", "player2.png", "player3.png", "player6.png"};
    for (const char* a : distintos) {
        for (const char* b : distintos) {
            // Compares the text, not the pointers. Taking a pair only when a sorts before b skips
            // a picture against itself and the same pair reversed, so four names give six
            // comparisons.
            if (std::string_view(a) < b) {
                EXPECT_NE(dibujar(a).pixeles(), dibujar(b).pixeles()) << a << " " << b;
            }
        }
    }
}

TEST(Dibujos, LaBanderaSeApoyaEnSuBordeInferior) {
    // Placed 100 above a platform's top, its foot must touch that top.
    const Imagen img = dibujar("texturaBandera.png");
    bool pie = false;
    for (int x = 0; x < img.ancho(); ++x)
        pie = pie || opaco(img, x, img.alto() - 1);
    EXPECT_TRUE(pie);
    // The bottom right corner must stay clear, so a picture that is simply filled to its edges
    // would not pass.
    EXPECT_EQ(img.pixel(img.ancho() - 1, img.alto() - 1).a, 0);
}

TEST(Dibujos, LaPlataformaEsMacizaYPisableDeBordeABorde) {
    const Imagen img = dibujar("plataforma.png");
    for (const Color& c : img.pixeles())
        EXPECT_EQ(c.a, 255);
    const Imagen suelo = dibujar("suelo.png");
    for (const Color& c : suelo.pixeles())
        EXPECT_EQ(c.a, 255);
}

TEST(Dibujos, ElBotonDeReinicioDejaVerSuCaja) {
    const Imagen img = dibujar("texturaBotonReinicio.png");
    // Besides the four corners, a point close to the centre, (52, 52), must be clear too: the
    // figure has a hole there.
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {52, 52}})
        EXPECT_EQ(img.pixel(x, y).a, 0) << x << "," << y;
    const auto dibujados = std::count_if(img.pixeles().begin(), img.pixeles().end(),
                                         [](const Color& c) { return c.a == 255; });
    // Out of 100 x 100 = 10000 pixels, more than 15% and fewer than 70% must be opaque, which
    // rules out both an almost empty picture and an almost solid one.
    EXPECT_GT(dibujados, 1500);
    EXPECT_LT(dibujados, 7000);
}

TEST(Dibujos, LaPortadaDejaTranquilasLasPalabrasDelMenu) {
    // The title screen draws this picture 2.5 times as big from y = -40 and writes JUGAR at
    // the screen's centre and SALIR 300 pixels lower: behind them there is only sky.
    constexpr float ESCALA = 2.5f, DESPLAZAMIENTO_Y = -40.0f;
    // Screen pixels reserved around a word. Centred on x = 960 and y = 540 the box spans 700 to
    // 1219 by 470 to 609.
    constexpr int ANCHO_PALABRA = 520, ALTO_PALABRA = 140;
    const Imagen img = dibujar("fondoInicio.png");
    for (int centroY : {540, 840}) {
        std::set<std::uint32_t> colores;
        for (int sy = centroY - ALTO_PALABRA / 2; sy < centroY + ALTO_PALABRA / 2; ++sy) {
            for (int sx = 960 - ANCHO_PALABRA / 2; sx < 960 + ANCHO_PALABRA / 2; ++sx) {
                // Undoes the title screen's scaling to find the picture pixel behind a screen
                // pixel. For the box around y = 540, screen row 470 gives (470 + 40) / 2.5 = 204
                // and column 700 gives 280. The lower box ends at row 909, which gives 379, still
                // inside the 480 rows.
                const Color c = img.pixel(static_cast<int>(sx / ESCALA),
                                          static_cast<int>((sy - DESPLAZAMIENTO_Y) / ESCALA));
                // Packs a colour into one number so that the set can count distinct ones: {1, 2,
                // 3, 255} becomes 0x010203FF. Red is widened to unsigned first because shifting it
                // 24 places as an int could reach the sign bit.
                colores.insert(std::uint32_t{c.r} << 24 | c.g << 16 | c.b << 8 | c.a);
            }
        }
        EXPECT_LE(colores.size(), 3u) << "alrededor de y = " << centroY;
    }
}

TEST(Imagen, RecorteVisible) {
    // A picture with nothing painted crops to zero width instead of failing.
    EXPECT_EQ(Imagen(7, 5).recorteVisible().ancho(), 0);
    Imagen img(10, 8);
    img.pintar(2, 3, {1, 2, 3, 255});
    img.pintar(6, 4, {9, 9, 9, 1}); // barely visible still counts
    // The painted pixels span x from 2 to 6 and y from 3 to 4, so the crop is 5 x 2 and (6, 4)
    // moves to (4, 1).
    const Imagen r = img.recorteVisible();
    ASSERT_EQ(r.ancho(), 5);
    ASSERT_EQ(r.alto(), 2);
    EXPECT_EQ(r.pixel(0, 0), (Color{1, 2, 3, 255}));
    EXPECT_EQ(r.pixel(4, 1), (Color{9, 9, 9, 1}));
}

TEST(Imagen, EscaladaPorVecinoMasCercano) {
    Imagen img(4, 2);
    // Paints each pixel with its own coordinates in red and green, so that a pixel of a scaled
    // copy tells which one it was taken from.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            img.pintar(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    // Same size: unchanged; a whole factor: the same as enlarging.
    EXPECT_EQ(img.escalada(4, 2).pixeles(), img.pixeles());
    EXPECT_EQ(img.escalada(12, 6).pixeles(), img.ampliada(3).pixeles());
    // Halved: each new pixel takes the old one under its centre, nothing is mixed.
    const Imagen mitad = img.escalada(2, 1);
    EXPECT_EQ(mitad.pixel(0, 0), (Color{1, 1, 0, 255}));
    EXPECT_EQ(mitad.pixel(1, 0), (Color{3, 1, 0, 255}));
    // 4 -> 6 doubles every other column.
    const Imagen ancha = img.escalada(6, 2);
    std::vector<int> columnas;
    for (int x = 0; x < 6; ++x)
        columnas.push_back(ancha.pixel(x, 0).r);
    // New column x takes the old column under its centre, (x + 0.5) * 4 / 6 rounded down: 0.33, 1,
    // 1.67, 2.33, 3 and 3.67 give 0, 1, 1, 2, 3, 3.
    EXPECT_EQ(columnas, (std::vector<int>{0, 1, 1, 2, 3, 3}));
}

// The desktop icons: square, transparent around a centred figure that fills them, drawn in
// the player's own colours, and on the larger ones every cell the same whole number of pixels.
TEST(Iconos, CuadradosConLaFiguraCentradaYSinColoresNuevos) {
    const Imagen jugador = dibujar("player2.png");
    std::set<std::uint32_t> colores;
    for (const Color& c : jugador.pixeles())
        if (c.a) colores.insert(std::uint32_t{c.r} << 16 | c.g << 8 | c.b);
    // player2.png is its grid of cells enlarged five times: take one pixel per cell.
    const Imagen figura = jugador.recorteVisible();
    // The crop must come first: it makes the sampling grid start at the figure's own edge, so each
    // sample falls at the centre of a 5 x 5 cell.
    const Imagen celdas = figura.escalada(figura.ancho() / 5, figura.alto() / 5);
    const int mayor = std::max(celdas.ancho(), celdas.alto());

    for (int lado : LADOS_ICONO) {
        const Imagen icono = iconoJugador(lado);
        ASSERT_EQ(icono.ancho(), lado);
        ASSERT_EQ(icono.alto(), lado);
        for (auto [x, y] : {std::pair{0, 0}, {lado - 1, 0}, {0, lado - 1}, {lado - 1, lado - 1}})
            EXPECT_EQ(icono.pixel(x, y).a, 0) << lado << ": " << x << "," << y;

        // Where the figure is, and that it sits in the middle.
        int x0 = lado, y0 = lado, x1 = -1, y1 = -1;
        for (int y = 0; y < lado; ++y) {
            for (int x = 0; x < lado; ++x) {
                const Color c = icono.pixel(x, y);
                // Clear pixels take no part in the bounds or in the colour check; whatever is left
                // must be fully opaque and use a colour of the player.
                if (c.a == 0) continue;
                EXPECT_EQ(c.a, 255) << lado;
                EXPECT_TRUE(colores.contains(std::uint32_t{c.r} << 16 | c.g << 8 | c.b)) << lado;
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        // Compares the left margin with the right one. A difference of one is allowed because an
        // odd remainder cannot be split evenly: a figure 21 wide in 32 leaves 11, as 5 and 6. An
        // icon with nothing drawn would pass here, but it fails the comparison of the cropped
        // figure below.
        EXPECT_LE(std::abs(x0 - (lado - 1 - x1)), 1) << lado;
        EXPECT_LE(std::abs(y0 - (lado - 1 - y1)), 1) << lado;

        // Whole pixels available per cell, rounded down. With a figure 20 cells long, a side of 48
        // gives 2. From 2 up, the icon must match an exact enlargement; below that, whole cells
        // would leave too much empty, so the figure's longer side has to fill the icon instead.
        const int factor = lado / mayor;
        const Imagen visible = icono.recorteVisible();
        if (factor >= 2) {
            EXPECT_EQ(visible.pixeles(), celdas.ampliada(factor).pixeles()) << lado;
        } else {
            EXPECT_EQ(std::max(visible.ancho(), visible.alto()), lado) << lado;
        }
    }
}

TEST(Notas, FrecuenciasTemperadas) {
    EXPECT_DOUBLE_EQ(frecuenciaNota(69), 440.0);
    // Twelve notes double the frequency, so 81 is 880 and 57 is 220. The tolerance is absolute,
    // about 0.000004 Hz, scaled to the highest note tested, near 4186 Hz.
    for (int midi = 21; midi <= 108; ++midi)
        EXPECT_NEAR(frecuenciaNota(midi), 440.0 * std::pow(2.0, (midi - 69) / 12.0), 1e-9 * 4200)
            << midi;
}

// Loudness over a stretch of samples, in seconds.
float pico(const Muestras& m, double desde, double hasta) {
    float p = 0.0f;
    // Times become sample indices by truncation, and the end is clamped to the buffer. A stretch
    // past the last sample therefore gives 0, so the silence checks hold whether the buffer has
    // zeros there or has already ended.
    for (auto i = static_cast<std::size_t>(desde * MUESTRAS_POR_SEGUNDO);
         i < std::min(m.size(), static_cast<std::size_t>(hasta * MUESTRAS_POR_SEGUNDO)); ++i)
        p = std::max(p, std::abs(m[i]));
    return p;
}

// The pattern tests need a note that stays above 0.4 while held and is exactly zero once its steps
// are over, hence the very short times and the full level between them.
const Instrumento SIN_COLA = {Onda::Cuadrada, 0.5f, 0.5f, {0.001f, 0.001f, 1.0f, 0.001f}};

TEST(Patrones, GuionAlargaLaNotaYPuntoCalla) {
    // Four steps of 0.1 s: a note held three steps, then silence.
    Muestras m;
    tocarMelodia(m, "C5 - - .", 4, 0.1, SIN_COLA);
    EXPECT_GT(pico(m, 0.0, 0.1), 0.4f);
    // Measured in the third step, which proves that the dashes sustain the note; the stretch stops
    // at 0.27, short of the note's end at 0.3.
    EXPECT_GT(pico(m, 0.2, 0.27), 0.4f);
    EXPECT_EQ(pico(m, 0.3, 0.4), 0.0f);
}

TEST(Patrones, ElPatronSeRepiteHastaLlenarLosPasos) {
    Muestras m;
    tocarMelodia(m, "A4 .", 6, 0.1, SIN_COLA); // A4 on steps 0, 2 and 4
    for (double paso : {0.0, 0.2, 0.4})
        EXPECT_GT(pico(m, paso, paso + 0.08), 0.4f) << paso;
    // The margins of 0.01 s keep the measurement away from the notes on either side.
    for (double paso : {0.1, 0.3})
        EXPECT_EQ(pico(m, paso + 0.01, paso + 0.09), 0.0f) << paso;
    // The last A4 fills step 4 and ends at 0.5 s. The closing rest must not lengthen the buffer to
    // the full 0.6 s; 100 samples are allowed as slack.
    EXPECT_LE(m.size(), static_cast<std::size_t>(0.5 * MUESTRAS_POR_SEGUNDO) + 100);
}

TEST(Patrones, NotasMalEscritas) {
    // In turn: a letter that is no note, two without an octave, an unknown accidental, one digit
    // too many and a lower-case letter.
    for (const char* patron : {"H4", "C", "C#", "Cx4", "C45", "c4"}) {
        Muestras m;
        EXPECT_THROW(tocarMelodia(m, patron, 1, 0.1, SIN_COLA), std::invalid_argument) << patron;
    }
    for (const char* patron : {"C4", "C#4", "Bb3", "G9 | E2"}) {
        Muestras m;
        EXPECT_NO_THROW(tocarMelodia(m, patron, 2, 0.1, SIN_COLA)) << patron;
    }
}

TEST(Patrones, SoloSilenciosNoSuenan) {
    // Starts with samples already present, so the check also shows that rests leave existing
    // content untouched.
    Muestras m(100, 0.0f);
    tocarMelodia(m, ". . .", 3, 0.1, SIN_COLA);
    tocarBateria(m, ". . .", 3, 0.1, 0.5f);
    EXPECT_EQ(pico(m, 0.0, 1.0), 0.0f);
    // Reuses the buffer just shown to be silent, so whatever is heard at the start of the three
    // steps comes from the drums.
    tocarBateria(m, "k s h", 3, 0.1, 0.5f);
    for (double paso : {0.0, 0.1, 0.2})
        EXPECT_GT(pico(m, paso, paso + 0.02), 0.05f) << paso;
}

// What leerWav takes from a file. With two channels, muestras holds them interleaved, left and
// right in turn.
struct Wav {
    std::uint32_t frecuencia = 0;
    std::uint16_t canales = 0, bits = 0, formato = 0;
    std::vector<std::int16_t> muestras;
};

// Reads a little-endian number by starting at its highest byte: 44 AC 00 00 gives 0xAC44, or
// 44100. The caller must keep i + bytes within the buffer.
std::uint32_t pequeno(const std::vector<std::uint8_t>& b, std::size_t i, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = v << 8 | b[i + k];
    return v;
}

// Expects the plain 44-byte header, with the data chunk straight after a 16-byte format chunk, and
// needs at least those 44 bytes. Mismatches are recorded with EXPECT because the ASSERT macros
// cannot be used in a function that returns a value.
Wav leerWav(const std::vector<std::uint8_t>& b) {
    Wav w;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(pequeno(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    w.formato = static_cast<std::uint16_t>(pequeno(b, 20, 2));
    w.canales = static_cast<std::uint16_t>(pequeno(b, 22, 2));
    w.frecuencia = pequeno(b, 24, 4);
    // Bytes per second, at two bytes per sample: 44100 Hz in mono would be 88200.
    EXPECT_EQ(pequeno(b, 28, 4), w.frecuencia * w.canales * 2);
    w.bits = static_cast<std::uint16_t>(pequeno(b, 34, 2));
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(pequeno(b, 40, 4), b.size() - 44);
    // Stops before a lone trailing byte. The cast restores the sign, so 0xE000 reads as -8192.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        w.muestras.push_back(static_cast<std::int16_t>(pequeno(b, i, 2)));
    return w;
}

TEST(Sonidos, FormatoDuracionYVolumen) {
    struct Limites {
        double minimo, maximo; // seconds
        bool inmediato;        // heard the moment its key is pressed
    };
    const std::map<std::string, Limites> limites = {
        {"atravesar.wav", {0.2, 1.0, false}},
        {"jump3.wav", {0.05, 0.5, true}},
        {"shoot.wav", {0.05, 0.6, true}},
        {"sonidoBalaVacio.mp3", {0.03, 0.4, true}},
        {"sonidoAmbiente.mp3", {15.0, 30.0, false}},
        {"inicio.mp3", {15.0, 30.0, false}},
        {"sonidoMenu.mp3", {10.0, 20.0, false}},
    };
    EXPECT_EQ(catalogoSonidos().size(), limites.size());
    for (const PiezaSonido& s : catalogoSonidos()) {
        const std::string nombre(s.archivo);
        ASSERT_TRUE(limites.contains(nombre)) << nombre;
        // The entries named .mp3 go through the same path: their synthesised samples are encoded
        // as WAV in memory and read back.
        const Wav w = leerWav(codificarWav(s.sintetizar()));
        EXPECT_EQ(w.formato, 1) << nombre;
        EXPECT_EQ(w.canales, 1) << nombre;
        EXPECT_EQ(w.bits, 16) << nombre;
        EXPECT_EQ(w.frecuencia, static_cast<std::uint32_t>(MUESTRAS_POR_SEGUNDO)) << nombre;
        // Dividing samples by frequency gives seconds because these files are mono, as checked
        // above.
        const double segundos = static_cast<double>(w.muestras.size()) / w.frecuencia;
        EXPECT_GE(segundos, limites.at(nombre).minimo) << nombre;
        EXPECT_LE(segundos, limites.at(nombre).maximo) << nombre;

        int mayor = 0;
        // Widened to int before taking the absolute value, since 32768 does not fit in 16 bits.
        for (std::int16_t m : w.muestras)
            mayor = std::max(mayor, std::abs(static_cast<int>(m)));
        EXPECT_GT(mayor, 16000) << nombre << " suena muy flojo";
        EXPECT_LT(mayor, 32000) << nombre << " satura";

        if (limites.at(nombre).inmediato) {
            // Heard within 10 ms of the key press, not after a gap.
            const auto primera = std::find_if(w.muestras.begin(), w.muestras.end(),
                                              [](std::int16_t m) { return std::abs(m) > 1000; });
            // If nothing exceeds 1000, the search returns the end and the distance is the whole
            // length. That fails too, as even the shortest sound allowed lasts 0.03 s.
            EXPECT_LT(primera - w.muestras.begin(), MUESTRAS_POR_SEGUNDO / 100) << nombre;
        }
    }
}

// The MP3s' sources carry every sample on both channels; the shipped WAVs stay mono.
TEST(Sonidos, LasFuentesDeLosMp3SonEstereoConLaMismaMuestraEnCadaCanal) {
    for (const ArchivoGenerado& a : generarRecursos()) {
        if (!a.nombre.ends_with(".wav")) continue;
        const bool paraMp3 = a.destino == Destino::Intermedio;
        const Wav w = leerWav(a.datos);
        EXPECT_EQ(w.canales, paraMp3 ? 2 : 1) << a.nombre;
        EXPECT_EQ(w.frecuencia, static_cast<std::uint32_t>(MUESTRAS_POR_SEGUNDO)) << a.nombre;
        if (!paraMp3) continue;
        // An odd count would mean a frame without its second channel, and the comparison in pairs
        // would no longer cover the file.
        ASSERT_EQ(w.muestras.size() % 2, 0u) << a.nombre;
        std::size_t distintas = 0;
        // Counts the differing pairs and checks the total once, so a bad file yields one message
        // instead of thousands.
        for (std::size_t i = 0; i + 1 < w.muestras.size(); i += 2)
            distintas += w.muestras[i] != w.muestras[i + 1];
        EXPECT_EQ(distintas, 0u) << a.nombre;
    }
    const std::vector<float> pista = {0.5f, -0.25f, 1.5f};
    const Wav w = leerWav(codificarWav(pista, 2));
    // Each sample appears twice, once per channel, and 1.5, beyond full scale, is held at 32767
    // instead of wrapping to a negative value.
    EXPECT_EQ(w.muestras, (std::vector<std::int16_t>{16384, 16384, -8192, -8192, 32767, 32767}));
}

} // namespace
