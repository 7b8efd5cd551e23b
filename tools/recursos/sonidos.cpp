// The game's sound effects and its three music loops.
#include "sonidos.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "azar.h"

namespace {
constexpr float PICO = 0.8f;
constexpr int PASOS_POR_COMPAS = 8; // eighth notes in 4/4
constexpr float SUAVIZADO = 0.55f;

// What the bass and the broken chords play over one bar of each chord.
struct Acorde {
    std::string_view nombre;
    std::string_view bajo;
    std::string_view arpegio;
};
constexpr Acorde ACORDES[] = {
    {"C", "C3 - G2 - C3 - G2 -", "C5 E5 G5 E5 C5 E5 G5 E5"},
    {"Am", "A2 - E2 - A2 - E2 -", "A4 C5 E5 C5 A4 C5 E5 C5"},
    {"F", "F2 - C3 - F2 - C3 -", "F4 A4 C5 A4 F4 A4 C5 A4"},
    {"G", "G2 - D3 - G2 - D3 -", "G4 B4 D5 B4 G4 B4 D5 B4"},
    {"Em", "E2 - B2 - E2 - B2 -", "E4 G4 B4 G4 E4 G4 B4 G4"},
    {"Dm", "D3 - A2 - D3 - A2 -", "D5 F5 A5 F5 D5 F5 A5 F5"},
};

struct Cancion {
    float pulsosPorMinuto;
    std::string_view acordes; // one per bar
    std::string_view melodia;
    std::string_view bateria; // repeated; empty for none
    Instrumento voz;
    Instrumento bajo;
    Instrumento arpegio;
    float volumenBateria;
};

std::vector<std::string_view> nombresAcordes(std::string_view acordes) {
    std::vector<std::string_view> nombres;
    std::size_t i = 0;
    while ((i = acordes.find_first_not_of(' ', i)) != std::string_view::npos) {
        const std::size_t fin = std::min(acordes.find(' ', i), acordes.size());
        nombres.push_back(acordes.substr(i, fin - i));
        i = fin;
    }
    return nombres;
}

// Bass and broken chords for a chord sequence, bar after bar.
std::pair<std::string, std::string> acompanamiento(std::span<const std::string_view> nombres) {
    std::string bajo, arpegio;
    for (std::string_view nombre : nombres) {
        const auto a = std::find_if(std::begin(ACORDES), std::end(ACORDES),
                                    [&](const Acorde& a) { return a.nombre == nombre; });
        if (a == std::end(ACORDES))
            throw std::invalid_argument("acorde desconocido: " + std::string(nombre));
        bajo += std::string(a->bajo) + " ";
        arpegio += std::string(a->arpegio) + " ";
    }
    return {bajo, arpegio};
}

Muestras interpretar(const Cancion& c) {
    const double segundosPorPaso = 60.0 / c.pulsosPorMinuto / 2.0;
    const auto acordes = nombresAcordes(c.acordes);
    const int pasos = static_cast<int>(acordes.size()) * PASOS_POR_COMPAS;
    const auto [bajo, arpegio] = acompanamiento(acordes);
    Muestras m;
    tocarMelodia(m, c.melodia, pasos, segundosPorPaso, c.voz);
    tocarMelodia(m, bajo, pasos, segundosPorPaso, c.bajo);
    tocarMelodia(m, arpegio, pasos, segundosPorPaso, c.arpegio);
    tocarBateria(m, c.bateria, pasos, segundosPorPaso, c.volumenBateria);
    // Exactly the loop's length: the last release tails are cut so the loop keeps time.
    m.resize(static_cast<std::size_t>(pasos * segundosPorPaso * MUESTRAS_POR_SEGUNDO + 0.5), 0.0f);
    // A gentle low-pass takes the fizz off the raw square waves.
    float suave = 0.0f;
    for (float& v : m) {
        suave += SUAVIZADO * (v - suave);
        v = suave;
    }
    normalizar(m, PICO);
    return m;
}

constexpr Instrumento VOZ_BRILLANTE = {Onda::Cuadrada, 0.25f, 0.30f, {0.004f, 0.08f, 0.6f, 0.06f}};
constexpr Instrumento VOZ_SUAVE = {Onda::Triangular, 0.5f, 0.40f, {0.02f, 0.2f, 0.7f, 0.15f}};
constexpr Instrumento BAJO = {Onda::Triangular, 0.5f, 0.38f, {0.004f, 0.1f, 0.8f, 0.04f}};
constexpr Instrumento ARPEGIO = {Onda::Cuadrada, 0.5f, 0.07f, {0.002f, 0.06f, 0.3f, 0.03f}};
constexpr Instrumento ARPEGIO_SUAVE = {Onda::Cuadrada, 0.125f, 0.05f, {0.01f, 0.1f, 0.4f, 0.1f}};

// Playing music: bright and quick, twelve bars (about 19 s) at 150 beats a minute.
constexpr Cancion AMBIENTE = {
    150.0f,
    "C Am F G C Am F G F G C G",
    "E5 - G5 - C6 - G5 E5 | A5 - - G5 E5 - C5 - | F5 - A5 - C6 - A5 F5 | G5 - - - D5 - - . |"
    "E5 - G5 - C6 - D6 E6 | D6 - C6 - A5 - G5 - | F5 A5 C6 A5 G5 F5 E5 D5 | G5 - - - - - . . |"
    "A5 - C6 - F6 - E6 D6 | D6 - B5 - G5 - B5 D6 | E6 - D6 C6 G5 - E5 - | D5 - E5 - F5 - G5 - |",
    "k . h . s . h . | k . h k s . h h",
    VOZ_BRILLANTE,
    BAJO,
    ARPEGIO,
    0.35f,
};

// Title music: slower and a little solemn, eight bars (about 17 s).
constexpr Cancion INICIO = {
    110.0f,
    "Am F C G Am F G G",
    "A4 - - C5 E5 - - D5 | C5 - - A4 F4 - - . | G4 - C5 - E5 - G5 - | F5 - E5 - D5 - - . |"
    "A5 - - G5 E5 - - C5 | D5 - C5 - A4 - F4 - | G4 - B4 - D5 - G5 - | F5 - D5 - B4 - - . |",
    "k . . . s . . . | k . k . s . . h",
    VOZ_BRILLANTE,
    BAJO,
    ARPEGIO_SUAVE,
    0.30f,
};

// Pause music: calm, no drums, six bars (about 14 s).
constexpr Cancion MENU = {
    100.0f,
    "C Em F G Dm G",
    "E5 - - - G5 - - - | B4 - - - G4 - - - | A4 - C5 - F5 - - - | D5 - - - B4 - - - |"
    "A4 - F4 - D5 - - - | B4 - D5 - G4 - - . |",
    "",
    VOZ_SUAVE,
    BAJO,
    ARPEGIO_SUAVE,
    0.0f,
};

Muestras musicaAmbiente() {
    return interpretar(AMBIENTE);
}
Muestras musicaInicio() {
    return interpretar(INICIO);
}
Muestras musicaMenu() {
    return interpretar(MENU);
}

// A rising blip.
Muestras salto() {
    Muestras m;
    tocar(m, 0.0, 0.14, 300.0, 780.0, {Onda::Cuadrada, 0.5f, 0.5f, {0.002f, 0.1f, 0.5f, 0.05f}});
    normalizar(m, PICO);
    return m;
}

// A burst of noise over a falling tone.
Muestras disparo() {
    Muestras m;
    tocar(m, 0.0, 0.12, 3000.0, 800.0, {Onda::Ruido, 0.5f, 0.6f, {0.001f, 0.1f, 0.2f, 0.1f}});
    tocar(m, 0.0, 0.16, 900.0, 110.0, {Onda::Cuadrada, 0.5f, 0.35f, {0.001f, 0.12f, 0.3f, 0.08f}});
    normalizar(m, PICO);
    return m;
}

// Wind through a filter that opens and closes again: the page sweeping past.
Muestras atravesar() {
    constexpr double DURACION = 0.7;
    const auto total = static_cast<std::size_t>(DURACION * MUESTRAS_POR_SEGUNDO);
    Muestras m(total);
    Azar azar(1337);
    float filtrado = 0.0f;
    for (std::size_t n = 0; n < total; ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(total);
        const float subida = t < 0.4f ? t / 0.4f : (1.0f - t) / 0.6f; // 0 -> 1 -> 0
        const float apertura = 0.015f + 0.3f * subida * subida;
        filtrado += apertura * (azar.simetrico() - filtrado);
        m[n] = filtrado * subida;
    }
    tocar(m, 0.05, 0.45, 180.0, 520.0, {Onda::Triangular, 0.5f, 0.04f, {0.2f, 0.1f, 0.8f, 0.15f}});
    normalizar(m, PICO);
    return m;
}

// Two dry ticks: the hammer falling on nothing.
Muestras balaVacio() {
    Muestras m;
    tocar(m, 0.0, 0.004, 9000.0, 9000.0,
          {Onda::Ruido, 0.5f, 0.6f, {0.0005f, 0.003f, 0.5f, 0.004f}});
    tocar(m, 0.0, 0.02, 1400.0, 900.0,
          {Onda::Cuadrada, 0.5f, 0.25f, {0.0005f, 0.015f, 0.2f, 0.01f}});
    tocar(m, 0.06, 0.006, 5000.0, 5000.0,
          {Onda::Ruido, 0.5f, 0.5f, {0.0005f, 0.004f, 0.5f, 0.006f}});
    tocar(m, 0.06, 0.03, 500.0, 300.0,
          {Onda::Triangular, 0.5f, 0.35f, {0.0005f, 0.02f, 0.2f, 0.02f}});
    m.resize(m.size() + MUESTRAS_POR_SEGUNDO / 20, 0.0f); // a little silence to end on
    normalizar(m, PICO);
    return m;
}

constexpr PiezaSonido CATALOGO[] = {
    {"atravesar.wav", atravesar},
    {"jump3.wav", salto},
    {"shoot.wav", disparo},
    {"sonidoAmbiente.mp3", musicaAmbiente},
    {"inicio.mp3", musicaInicio},
    {"sonidoMenu.mp3", musicaMenu},
    {"sonidoBalaVacio.mp3", balaVacio},
};
} // namespace

std::span<const PiezaSonido> catalogoSonidos() {
    return CATALOGO;
}
