// Every sound of the game, synthesised: the catalogue names each file and its composer.
// Files named .mp3 are written as WAV for `lame` to encode; the rest ship as WAV.
#pragma once

#include <span>
#include <string_view>

#include "sonido.h"

struct PiezaSonido {
    std::string_view archivo; // the name under assets/
    Muestras (*sintetizar)();
};

std::span<const PiezaSonido> catalogoSonidos();
