// The game's fixed facts, each stated once: the reference frame every scene is laid out in, where
// the player starts and what touching the flag means, the keys of one playing frame as bits, and
// the frame rates.
#pragma once

#include <cstdint>

// Every scene is drawn in this frame, whatever the window's size; the window shows it scaled.
inline constexpr float ANCHO_REFERENCIA = 1920.0f;
inline constexpr float ALTO_REFERENCIA = 1080.0f;

inline constexpr int NUM_NIVELES = 4;

// The shipped levels' progress file, beside them in the game's folder.
inline constexpr const char* ARCHIVO_PROGRESO = "assets/infoNiveles.dat";

inline constexpr float LIMITE_SUELO = 900.0f; // the floor limit for the top of the box

inline constexpr float ANCHO_PLATAFORMA = 250.0f; // every platform tile is this wide

// The player's fixed measures: a 100 x 100 box, its jump speed and gravity (units per second).
inline constexpr float ANCHO_JUGADOR = 100.0f;
inline constexpr float ALTO_JUGADOR = 100.0f;
inline constexpr float FUERZA_SALTO = 750.0f;
inline constexpr float GRAVEDAD = 1200.0f;

// Where every level starts the player: the left edge of page 1, on the floor.
inline constexpr float SALIDA_JUGADOR_X = 0.0f;
inline constexpr float SALIDA_JUGADOR_Y = LIMITE_SUELO;

// The flag is touched when the player's corner is strictly this close to its corner on each axis.
inline constexpr float DISTANCIA_META = 50.0f;

// One playing frame's input record: what the keys (or the gamepad) ask for, as bits. Replays
// store these very bits.
inline constexpr std::uint8_t ENTRADA_IZQUIERDA = 1;
inline constexpr std::uint8_t ENTRADA_DERECHA = 2;
inline constexpr std::uint8_t ENTRADA_SALTO = 4;
inline constexpr std::uint8_t ENTRADA_DISPARO = 8;
inline constexpr std::uint8_t ENTRADA_PAUSA = 16;
inline constexpr std::uint8_t ENTRADAS_CONOCIDAS = 31;

// The game asks raylib for this many frames a second (its physics follow the frame time); the
// editor's own window needs fewer; the level solver plays at an even 1/60 s.
inline constexpr int FPS_JUEGO = 240;
inline constexpr int FPS_EDITOR = 60;
inline constexpr int FPS_RESOLUTOR = 60;
