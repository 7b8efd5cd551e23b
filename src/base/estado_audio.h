// The player's sound settings: the two volumes and the mute.
#pragma once

struct AjustesAudio {
    float volumenAmbiente = 1.0f, volumenEfectos = 1.0f;
    bool silenciado = false;
};
