// The display's page wipe on a step right: eight black triangles over the new page, one more in
// each frame, each frame held a moment and the last held longer; and the pause's faint layer.
// Play starts the wipe and waits for it; the shell draws it in place of play.
#pragma once

#include "nucleo/constantes.h"
#include "raylib.h"

struct Triangulo {
    Vector2 a, b, c;
};

// The wipe over page 2 in the 1920 x 1080 reference frame, quarters clockwise from the
// top-left, each in two halves. Counter-clockwise on screen, as DrawTriangle needs.
inline constexpr Triangulo TRIANGULOS_TRANSICION[8] = {
    {{1920, 0}, {1920, 540}, {2880, 540}},     {{2880, 540}, {2880, 0}, {1920, 0}},
    {{2880, 0}, {2880, 540}, {3840, 0}},       {{3840, 540}, {3840, 0}, {2880, 540}},
    {{2880, 540}, {3840, 1080}, {3840, 540}},  {{3840, 1080}, {2880, 540}, {2880, 1080}},
    {{2880, 1080}, {2880, 540}, {1920, 1080}}, {{1920, 540}, {1920, 1080}, {2880, 540}},
};

// The page wipe as the display shows it: how many of its triangles the frames have shown so far
// (eight: all shown, the black being held) and the page it leaves.
struct Cortinilla {
    bool activa = false;
    int siguiente = 0;
    int paginaAnterior = 0;
};

// The wipe's next frame is due: one triangle more, and how long the display holds it. False
// once all eight were shown and held: the wipe is over.
bool avanzarCortinilla(Cortinilla& c, int& retencionMs);
// The triangles shown so far, through the play camera on the new page, over what the last
// frames left (never cleared).
void dibujarCortinilla(const Cortinilla& c, const Camera2D& camara);

// The pause's faint black layer over the frozen picture, once per pause frame.
void dibujarCapaPausa(Rectangle capa);
