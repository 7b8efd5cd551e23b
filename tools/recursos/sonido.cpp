// Voices, drums, the pattern sequencer and the WAV writer.
#include "sonido.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "azar.h"

namespace {
// Renders notes and drum hits as float samples and packs them into 16-bit WAV files. The two
// pattern players split their text into steps and turn these into tocar calls, the drums by way of
// percutir. tocar adds its samples to whatever the track holds and lengthens it when needed, so
// voices can be laid down in any order. Layered voices may add up past 1, and codificarWav clips
// there, so normalizar belongs after the last voice and before encoding.
constexpr int MIDI_LA4 = 69;
constexpr double FRECUENCIA_LA4 = 440.0;
// 2^(k/12) for k = 0..11, written out so no pow() is needed.
constexpr double SEMITONOS[] = {1.0,
                                1.0594630943592953,
                                1.122462048309373,
                                1.189207115002721,
                                1.2599210498948732,
                                1.3348398541700344,
                                1.4142135623730951,
                                1.4983070768766815,
                                1.5874010519681994,
                                1.681792830507429,
                                1.7817974362806785,
                                1.8877486253633868};
constexpr std::string_view NOMBRES_NOTA = "C D EF G A B"; // index = semitone above C
constexpr int SEMITONOS_POR_OCTAVA = 12;

constexpr std::uint32_t SEMILLA_RUIDO = 0xACE1u;
constexpr std::uint16_t BITS_POR_MUESTRA = 16;
constexpr std::uint16_t FORMATO_PCM = 1;
constexpr float MAXIMO_16 = 32767.0f;

// Rounds to the nearest sample; the time must not be negative.
std::size_t aMuestra(double segundos) {
    return static_cast<std::size_t>(segundos * MUESTRAS_POR_SEGUNDO + 0.5);
}

// Climbs to 1 during ataque, drops to sostenido during caida and stays there. With the default
// envelope, t = 0.03 is halfway down the fall: 1 - 0.3 * 0.5 = 0.85.
float nivelEnvolvente(const Envolvente& e, double t, double duracion) {
    float nivel;
    if (t < e.ataque)
        nivel = static_cast<float>(t / e.ataque);
    else if (t < e.ataque + e.caida)
        nivel = 1.0f - (1.0f - e.sostenido) * static_cast<float>((t - e.ataque) / e.caida);
    else
        nivel = e.sostenido;
    if (t > duracion) {
        // Let go: fall to silence from wherever the envelope was.
        const double tras = t - duracion;
        // A note shorter than its attack never got to 1, so its release starts from the level it
        // did reach: 0.002 s of a 0.005 s attack gives 0.4.
        const float alSoltar =
            duracion < e.ataque ? static_cast<float>(duracion / e.ataque) : std::min(nivel, 1.0f);
        nivel = alSoltar * std::max(0.0f, 1.0f - static_cast<float>(tras / e.soltar));
    }
    return nivel;
}

// Reads a letter, an optional # or b and one octave digit, and returns the MIDI number. The token
// must not be empty, which pasosDe ensures.
int leerNota(std::string_view token) {
    const std::size_t letra = NOMBRES_NOTA.find(token[0]);
    // The blanks in the table mark the sharps' places, so a space would be found there and has to
    // be refused by hand.
    if (letra == std::string_view::npos || token[0] == ' ')
        throw std::invalid_argument("nota desconocida: " + std::string(token));
    // The accidental may leave 0..11 without harm, as the octave is added afterwards: Cb4 is 60 -
    // 1 = 59, the same as B3.
    int semitono = static_cast<int>(letra);
    std::size_t i = 1;
    if (i < token.size() && token[i] == '#')
        ++semitono, ++i;
    else if (i < token.size() && token[i] == 'b')
        --semitono, ++i;
    // Exactly one character must remain. The length test comes first so that token[i] is not read
    // past the end.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '9')
        throw std::invalid_argument("nota sin octava: " + std::string(token));
    const int octava = token[i] - '0';
    // C4 gives 5 * 12 + 0 = 60, and A4 gives 69, matching MIDI_LA4.
    return (octava + 1) * SEMITONOS_POR_OCTAVA + semitono;
}

// Bars separate tokens just as blanks do, so "C5 - | E5 ." has four steps. The views point into
// patron, whose text must outlive them.
std::vector<std::string_view> pasosDe(std::string_view patron) {
    std::vector<std::string_view> pasos;
    std::size_t i = 0;
    while ((i = patron.find_first_not_of(" \n|", i)) != std::string_view::npos) {
        // The last token has no separator after it; npos is then cut to the pattern's end.
        const std::size_t fin = std::min(patron.find_first_of(" \n|", i), patron.size());
        pasos.push_back(patron.substr(i, fin - i));
        i = fin;
    }
    return pasos;
}
} // namespace

double frecuenciaNota(int midi) {
    // Whole octaves are moved into f until the distance is a valid index, 0 to 11. For C4, -9
    // becomes 3 and 440 becomes 220, and 220 * 1.1892 is about 261.63 Hz.
    int distancia = midi - MIDI_LA4;
    double f = FRECUENCIA_LA4;
    while (distancia < 0)
        distancia += SEMITONOS_POR_OCTAVA, f /= 2.0;
    while (distancia >= SEMITONOS_POR_OCTAVA)
        distancia -= SEMITONOS_POR_OCTAVA, f *= 2.0;
    return f * SEMITONOS[distancia];
}

void tocar(Muestras& pista, double inicio, double duracion, double frecuencia,
           double frecuenciaFinal, const Instrumento& instrumento) {
    const std::size_t primera = aMuestra(inicio);
    // The release sounds after the held part, so it needs samples of its own.
    const std::size_t total = aMuestra(duracion + instrumento.envolvente.soltar);
    if (pista.size() < primera + total) pista.resize(primera + total, 0.0f);
    // Each note restarts the generator from the same seed, so its noise does not depend on what
    // was played before.
    Azar ruido(SEMILLA_RUIDO);
    double fase = 0.0;
    float valorRuido = 0.0f;
    for (std::size_t n = 0; n < total; ++n) {
        const double t = static_cast<double>(n) / MUESTRAS_POR_SEGUNDO;
        const double avance = std::min(1.0, t / duracion);
        const double f = frecuencia + (frecuenciaFinal - frecuencia) * avance;
        const double fasePrevia = fase;
        // Adding up the phase step by step lets the pitch glide without jumps in the wave. A
        // single subtraction is enough to wrap it as long as f stays below the sample rate.
        fase += f / MUESTRAS_POR_SEGUNDO;
        if (fase >= 1.0) fase -= 1.0;
        float v = 0.0f;
        switch (instrumento.onda) {
        case Onda::Cuadrada:
            v = fase < instrumento.ciclo ? 1.0f : -1.0f;
            break;
        case Onda::Triangular:
            // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
            v = static_cast<float>(4.0 * std::abs(fase - 0.5) - 1.0);
            break;
        case Onda::Ruido:
            // A new random level each period: the pitch of chiptune noise.
            if (fase < fasePrevia) valorRuido = ruido.simetrico();
            // The level is held between wraps and starts at 0, so noise is silent until its first
            // period ends. At 11000 Hz a new level comes about every two samples.
            v = valorRuido;
            break;
        }
        pista[primera + n] +=
            v * instrumento.volumen * nivelEnvolvente(instrumento.envolvente, t, duracion);
    }
}

void percutir(Muestras& pista, double inicio, Golpe golpe, float volumen) {
    switch (golpe) {
    case Golpe::Bombo:
        // The fast drop from 160 to 45 Hz makes the thump. The 0.5f is the duty cycle, which only
        // the square wave uses.
        tocar(pista, inicio, 0.09, 160.0, 45.0,
              {Onda::Triangular, 0.5f, volumen, {0.002f, 0.08f, 0.3f, 0.05f}});
        break;
    case Golpe::Caja:
        // Two layers at the same instant: noise for the rattle and a quieter, falling triangle for
        // the body.
        tocar(pista, inicio, 0.06, 6000.0, 4000.0,
              {Onda::Ruido, 0.5f, volumen * 0.8f, {0.001f, 0.05f, 0.2f, 0.06f}});
        tocar(pista, inicio, 0.04, 220.0, 160.0,
              {Onda::Triangular, 0.5f, volumen * 0.5f, {0.001f, 0.03f, 0.2f, 0.03f}});
        break;
    case Golpe::Platillo:
        tocar(pista, inicio, 0.015, 11000.0, 11000.0,
              {Onda::Ruido, 0.5f, volumen * 0.35f, {0.001f, 0.01f, 0.3f, 0.02f}});
        break;
    }
}

void tocarMelodia(Muestras& pista, std::string_view patron, int pasos, double segundosPorPaso,
                  const Instrumento& instrumento) {
    const auto tokens = pasosDe(patron);
    // Without steps there is nothing to play, and the modulo below would divide by zero.
    if (tokens.empty()) return;
    int paso = 0;
    while (paso < pasos) {
        const std::string_view t = tokens[static_cast<std::size_t>(paso) % tokens.size()];
        // Holds that follow a note are consumed with it below, so a '-' seen here has no note to
        // extend and counts as silence.
        if (t == "." || t == "-") {
            ++paso;
            continue;
        }
        // Counts the note's own step plus its holds, carrying on into the pattern's next repeat
        // but not past pasos. "C5 - - E5" gives 3; at 0.125 s per step that is 0.375 s, held for
        // 0.345.
        int largo = 1;
        while (paso + largo < pasos &&
               tokens[static_cast<std::size_t>(paso + largo) % tokens.size()] == "-")
            ++largo;
        // A short gap before the next note keeps repeated notes apart.
        tocar(pista, paso * segundosPorPaso, largo * segundosPorPaso * 0.92,
              frecuenciaNota(leerNota(t)), instrumento);
        paso += largo;
    }
}

void tocarBateria(Muestras& pista, std::string_view patron, int pasos, double segundosPorPaso,
                  float volumen) {
    constexpr std::pair<std::string_view, Golpe> GOLPES[] = {
        {"k", Golpe::Bombo}, {"s", Golpe::Caja}, {"h", Golpe::Platillo}};
    const auto tokens = pasosDe(patron);
    if (tokens.empty()) return;
    for (int paso = 0; paso < pasos; ++paso) {
        const std::string_view t = tokens[static_cast<std::size_t>(paso) % tokens.size()];
        // Tokens outside the table, '.' among them, are simply rests; unlike in leerNota, an
        // unknown one does not throw.
        for (const auto& [letra, golpe] : GOLPES)
            if (t == letra) percutir(pista, paso * segundosPorPaso, golpe, volumen);
    }
}

void normalizar(Muestras& muestras, float pico) {
    float mayor = 0.0f;
    for (float m : muestras)
        mayor = std::max(mayor, std::abs(m));
    // A silent or empty track stays as it is, since scaling it would divide by zero.
    if (mayor == 0.0f) return;
    // Quiet tracks are raised as well as loud ones lowered: a peak of 1.6 with pico 0.8 halves
    // every sample.
    const float escala = pico / mayor;
    for (float& m : muestras)
        m *= escala;
}

std::vector<std::uint8_t> codificarWav(std::span<const float> muestras, int canales) {
    constexpr std::size_t BYTES_CABECERA = 44;
    const auto numCanales = static_cast<std::uint32_t>(canales);
    std::vector<std::uint8_t> wav;
    wav.reserve(BYTES_CABECERA + muestras.size() * 2 * numCanales);
    auto texto = [&wav](std::string_view s) {
        for (char c : s)
            wav.push_back(static_cast<std::uint8_t>(c));
    };
    // WAV stores numbers low byte first: 22050, or 0x5622, goes out as 22 56.
    auto entero = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint32_t bytesDatos = static_cast<std::uint32_t>(muestras.size() * 2 * numCanales);
    constexpr std::uint32_t BYTES_FMT = 16;
    texto("RIFF");
    // The RIFF size counts what follows this field: "WAVE", the whole fmt chunk and the data
    // chunk, that is 36 + bytesDatos.
    entero(4 + (8 + BYTES_FMT) + (8 + bytesDatos), 4);
    texto("WAVE");
    texto("fmt ");
    entero(BYTES_FMT, 4);
    entero(FORMATO_PCM, 2);
    entero(numCanales, 2);
    entero(MUESTRAS_POR_SEGUNDO, 4);
    // Bytes per second, then bytes per frame: in stereo 88200 and 4.
    entero(MUESTRAS_POR_SEGUNDO * numCanales * BITS_POR_MUESTRA / 8, 4);
    entero(numCanales * BITS_POR_MUESTRA / 8, 2);
    entero(BITS_POR_MUESTRA, 2);
    texto("data");
    entero(bytesDatos, 4);
    for (float m : muestras) {
        // Clamping comes before the conversion so that loud samples flatten instead of wrapping
        // round. Both signs use 32767, which makes -1 become -32767.
        const float v = std::clamp(m, -1.0f, 1.0f) * MAXIMO_16;
        const auto entero16 = static_cast<std::int16_t>(std::lround(v));
        // Channels are interleaved, so each sample is repeated once per channel before the next
        // one.
        for (std::uint32_t c = 0; c < numCanales; ++c)
            entero(static_cast<std::uint16_t>(entero16), 2);
    }
    return wav;
}
