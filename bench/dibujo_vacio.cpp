// The floor for the frame rate: a bare raylib program that draws, frame after frame, the same
// picture as the game's first playing frame of level 1 (player standing at the start), with no
// game logic around it: in the 1920 x 1080 frame, through a target scaled to fit when the screen
// is another size, as the game presents it. Runs from a folder holding assets/, until ended.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "raylib.h"
#include "rlgl.h"

int main() {
    SetConfigFlags(FLAG_WINDOW_UNDECORATED);
    InitWindow(0, 0, "Titulo");
    InitAudioDevice();
    SetTargetFPS(240);
    BeginBlendMode(BLEND_ALPHA);
    const int alto = 1080;
    const float ancho = 1920.0f;
    const float ySuelo = 900.0f;
    const int anchoVentana = GetScreenWidth(), altoVentana = GetScreenHeight();
    const bool escalado = anchoVentana != 1920 || altoVentana != 1080;
    RenderTexture2D lienzo = {};
    Rectangle destino = {0, 0, 1920, 1080};
    if (escalado) {
        // A colour texture alone, no depth buffer, as the game makes its target.
        lienzo.id = rlLoadFramebuffer();
        lienzo.texture = {rlLoadTexture(nullptr, 1920, 1080, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, 1),
                          1920, 1080, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
        rlFramebufferAttach(lienzo.id, lienzo.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0,
                            RL_ATTACHMENT_TEXTURE2D, 0);
        rlFramebufferComplete(lienzo.id);
        const float k = std::min(anchoVentana / 1920.0f, altoVentana / 1080.0f);
        destino = {(anchoVentana - 1920 * k) / 2, (altoVentana - 1080 * k) / 2, 1920 * k, 1080 * k};
        SetTextureFilter(lienzo.texture,
                         k == 2.0f ? TEXTURE_FILTER_POINT : TEXTURE_FILTER_BILINEAR);
    }

    const Texture2D fondo = LoadTexture("assets/fondo.png");
    const Texture2D plataforma = LoadTexture("assets/plataforma.png");
    const Texture2D suelo = LoadTexture("assets/suelo.png");
    const Texture2D jugador = LoadTexture("assets/player1.png");
    const Texture2D bandera = LoadTexture("assets/texturaBandera.png");

    // Level 1: an int32 count, the platform corners and the flag corner as float pairs.
    std::vector<Vector2> plataformas;
    Vector2 posBandera = {0, 0};
    if (FILE* f = std::fopen("assets/archivonivel0.dat", "rb")) {
        std::int32_t cuenta = 0;
        if (std::fread(&cuenta, sizeof cuenta, 1, f) == 1 && cuenta > 0 && cuenta < 10000) {
            plataformas.resize(cuenta);
            if (std::fread(plataformas.data(), sizeof(Vector2), cuenta, f) !=
                static_cast<std::size_t>(cuenta))
                plataformas.clear();
            if (std::fread(&posBandera, sizeof posBandera, 1, f) != 1) posBandera = {0, 0};
        }
        std::fclose(f);
    }

    Camera2D camara = {};
    camara.offset = camara.target = {ancho * 0.5f, alto * 0.5f};
    camara.zoom = 1.0f;
    const int yFranja = 100 + static_cast<int>(ySuelo);
    while (true) {
        HideCursor();
        if (escalado)
            BeginTextureMode(lienzo);
        else
            BeginDrawing();
        BeginMode2D(camara);
        ClearBackground(SKYBLUE);
        DrawTextureEx(fondo, {0, 0}, 0, 2.0f, RAYWHITE);
        DrawRectangle(0, yFranja, 1920, 140, GREEN);
        DrawTexture(suelo, 0, yFranja, RAYWHITE);
        for (const Vector2& p : plataformas)
            DrawTextureEx(plataforma, p, 0, 1.0f, WHITE);
        DrawTextureEx(bandera, posBandera, 0, 1.0f, WHITE);
        DrawTexture(jugador, 0, static_cast<int>(ySuelo), WHITE);
        DrawText(TextFormat("x: 0 y: %d", static_cast<int>(ySuelo)), static_cast<int>(ancho * 0.92),
                 30, 18, GOLD);
        EndMode2D();
        if (escalado) {
            EndTextureMode();
            BeginDrawing();
            ClearBackground(BLACK);
            BeginBlendMode(BLEND_ALPHA_PREMULTIPLY);
            DrawTexturePro(lienzo.texture, {0, 0, 1920, -1080}, destino, {0, 0}, 0, WHITE);
            EndBlendMode();
        }
        EndDrawing();
    }
}
