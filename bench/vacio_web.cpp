// The browser's floor for start-up: a bare raylib program on the game's own per-frame entry
// (the page's animation frame, which notes the first frame presented), opening the window and the
// audio device the way the game does there and presenting a black frame each time.
#include <memory>

#include "nucleo/constantes.h"
#include "plataforma/programa.h"
#include "plataforma/ventana.h"
#include "raylib.h"

namespace {
class Vacio final : public Programa {
  public:
    std::optional<int> empezar(std::span<const std::string>) override {
        SetConfigFlags(FLAG_WINDOW_UNDECORATED);
        const TamanoVentana v =
            ventanaPedida({static_cast<int>(ANCHO_REFERENCIA), static_cast<int>(ALTO_REFERENCIA)});
        InitWindow(v.ancho, v.alto, "Titulo");
        InitAudioDevice();
        return std::nullopt;
    }
    std::optional<int> fotograma() override {
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
        return std::nullopt;
    }
    int retencionMs() override { return 0; }
};
} // namespace

std::unique_ptr<Programa> crearPrograma() {
    return std::make_unique<Vacio>();
}
