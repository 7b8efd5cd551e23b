// The floor for start-up: a bare raylib program that opens the game's window and audio device
// the way the game does and presents one frame. Its window is sized as the game's is: from the
// monitor, which answers 0 before the window exists on the desktop (raylib then sizes it to the
// monitor) and the reference frame in the browser.
#include "raylib.h"

int main() {
    SetConfigFlags(FLAG_WINDOW_UNDECORATED);
    InitWindow(GetMonitorWidth(0), GetMonitorHeight(0), "Titulo");
    InitAudioDevice();
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
