// The screen's metrics: always those of the 1920 x 1080 reference frame, whatever the window,
// and where the frames go when the window is not that size (base/pantalla.h).
#pragma once

#include "raylib.h"

struct MetricasPantalla {
    float anchoVentana = 0, altoVentana = 0;
    float escalaX = 0, escalaY = 0;
    float anchoPantalla = 0;
    float mitadAncho = 0, mitadAlto = 0; // the camera's offset and first target
    float ySuelo = 0;
    // A reference-sized target (id 0 when frames go straight to the window) and its place in
    // the window.
    RenderTexture2D lienzo = {};
    Rectangle destinoLienzo = {};
};
