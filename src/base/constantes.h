// The game's fixed facts, each stated once: the reference frame every scene is laid out in.
#pragma once

// Every scene is drawn in this frame, whatever the window's size; the window shows it scaled.
inline constexpr float ANCHO_REFERENCIA = 1920.0f;
inline constexpr float ALTO_REFERENCIA = 1080.0f;
