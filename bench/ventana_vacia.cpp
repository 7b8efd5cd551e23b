// The desktop's floor for start-up: a bare raylib program that opens the game's window and audio
// device the way the game does and presents one frame. Its window is sized as the game's is: from
// the monitor, which answers 0 before the window exists (raylib then sizes it to the monitor).
// The browser's floor is bench/vacio_web.cpp.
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
