// Start-up and shutdown: the exact order of calls, the screen metrics and the exit status.
#include "escenario.h"
#include "shell/juego.h"

using namespace falso;

namespace {
class InicioCierre : public Escenario {};

// Quit from the title at once: SALIR with the button already held.
void salirDesdeTitulo(Guion& g) {
    g.raton({960, 880}, 0, 1).boton(MOUSE_BUTTON_LEFT, 0, 1);
}
} // namespace

TEST_F(InicioCierre, ArrancaEnElOrdenDelCatalogoYSaleConEstadoCero) {
    salirDesdeTitulo(guion());
    EXPECT_EQ(ejecutar(), 0);
    const std::vector<std::string> inicio = {
        "SetConfigFlags(8)",
        "InitWindow(0, 0, Titulo)",
        "LoadImage(assets/player2.png)",
        "SetWindowIcon()",
        "UnloadImage()",
        "InitAudioDevice()",
        "SetTargetFPS(240)",
        "BeginBlendMode(0)",
        "LoadTexture(assets/fondo.png)",
        "LoadTexture(assets/plataforma.png)",
        "LoadTexture(assets/suelo.png)",
        "LoadTexture(assets/fondoInicio.png)",
        "LoadTexture(assets/player1.png)",
        "LoadTexture(assets/player2.png)",
        "LoadTexture(assets/player3.png)",
        "LoadTexture(assets/player4.png)",
        "LoadTexture(assets/player5.png)",
        "LoadTexture(assets/player6.png)",
        "LoadTexture(assets/texturaBandera.png)",
        "LoadTexture(assets/texturaBotonReinicio.png)",
        "LoadSound(assets/sonidoAmbiente.mp3)",
        "LoadSound(assets/inicio.mp3)",
        "LoadSound(assets/sonidoMenu.mp3)",
        "LoadSound(assets/atravesar.wav)",
        "LoadSound(assets/jump3.wav)",
        "LoadSound(assets/shoot.wav)",
        "LoadSound(assets/sonidoBalaVacio.mp3)",
        "LoadFontEx(assets/ancient.ttf, 64, NULL, 0)",
        "SetTextureFilter(assets/ancient.ttf#textura, 1)",
        "LoadFontEx(assets/firma2.ttf, 64, NULL, 0)",
        "SetTextureFilter(assets/firma2.ttf#textura, 1)",
        "LoadFontEx(assets/emojis.ttf, 64, NULL, 0)",
        "SetTextureFilter(assets/emojis.ttf#textura, 1)",
    };
    auto todas = textos();
    ASSERT_GE(todas.size(), inicio.size());
    EXPECT_EQ(std::vector<std::string>(todas.begin(), todas.begin() + inicio.size()), inicio);
}
