// Chiptune synthesis: square, triangle and noise voices with simple envelopes, a note
// sequencer reading text patterns, and 16-bit WAV output.
// Only + - * / and sqrt are used, so every machine computes the very same samples.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int MUESTRAS_POR_SEGUNDO = 22050;

using Muestras = std::vector<float>;

enum class Onda { Cuadrada, Triangular, Ruido };

// Times in seconds; sostenido is the level held until the note is let go.
struct Envolvente {
    float ataque = 0.005f;
    float caida = 0.05f;
    float sostenido = 0.7f;
    float soltar = 0.05f;
};

struct Instrumento {
    Onda onda = Onda::Cuadrada;
    float ciclo = 0.5f; // share of each period spent high, square only
    float volumen = 0.3f;
    Envolvente envolvente;
};

// Equal temperament from A4 = 440 Hz; MIDI numbering (60 = C4).
double frecuenciaNota(int midi);

// Adds a note to `pista` from `inicio` seconds, held `duracion` seconds then released.
// The pitch glides linearly from `frecuencia` to `frecuenciaFinal` over the held part.
void tocar(Muestras& pista, double inicio, double duracion, double frecuencia,
           double frecuenciaFinal, const Instrumento& instrumento);
inline void tocar(Muestras& pista, double inicio, double duracion, double frecuencia,
                  const Instrumento& instrumento) {
    tocar(pista, inicio, duracion, frecuencia, frecuencia, instrumento);
}

enum class Golpe { Bombo, Caja, Platillo };
void percutir(Muestras& pista, double inicio, Golpe golpe, float volumen);

// A pattern is one token per step: a note such as C5, F#4 or Bb3, '-' to hold the note
// before, '.' for silence; drum patterns use k (bass drum), s (snare) and h (hi-hat).
// '|' may separate bars for the reader. Patterns repeat until `pasos` steps are filled.
void tocarMelodia(Muestras& pista, std::string_view patron, int pasos, double segundosPorPaso,
                  const Instrumento& instrumento);
void tocarBateria(Muestras& pista, std::string_view patron, int pasos, double segundosPorPaso,
                  float volumen);

// Scales so the loudest sample reaches `pico` (0..1).
void normalizar(Muestras& muestras, float pico);
// The same samples on every channel: the MP3s' sources are stereo, as the sound device plays.
std::vector<std::uint8_t> codificarWav(std::span<const float> muestras, int canales = 1);
