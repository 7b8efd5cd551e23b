// The floor for start-up: a bare raylib program that opens the game's window and audio device
// the way the game does and presents one frame.
#include "raylib.h"

int main() {
    SetConfigFlags(FLAG_WINDOW_UNDECORATED);
    InitWindow(0, 0, "Titulo");
    InitAudioDevice();
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
