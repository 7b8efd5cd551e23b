// One editing frame's keyboard and mouse: what each key and button does to the level and view.
#pragma once

struct Editor;

inline constexpr float VELOCIDAD_DESPLAZAMIENTO = 1500.0f; // level units per second, A/D held
inline constexpr float PASO_RUEDA = 160.0f;                // level units per wheel notch

void atenderEntrada(Editor& editor);
// Quitting: at once with nothing unsaved, otherwise after a yes to the question.
void pedirSalida(Editor& editor);
