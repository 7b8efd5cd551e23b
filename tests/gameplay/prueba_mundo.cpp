// Drawing one playing frame: the exact thirteen calls on two screen sizes, and the
// player's animation (the next-picture table, the 0.1 s period, standing and in the air).
#include <cmath>
#include <memory>

#include "gameplay/mundo.h"
#include "partida.h"

using namespace falso;
using namespace partida;

namespace {
class Mundo : public Partida {};

// The calls of the frame presented as n + 1, from its HideCursor on.
std::vector<std::string> fotogramaDibujado(int n, std::size_t cuantas) {
    const auto todas = textos(n);
    auto it = std::find(todas.begin(), todas.end(), "HideCursor()");
    if (it == todas.end()) return {};
    const auto fin = std::min<std::size_t>(todas.end() - it, cuantas);
    return std::vector<std::string>(it, it + fin);
}
} // namespace

TEST_F(Mundo, PrimerFotogramaSinNivelEnPantalla1920) {
    const int inicio = empezarSinNivel(guion());
    jugar(inicio + 1);
    const std::vector<std::string> esperado = {
        "HideCursor()",
        "PlaySound(assets/sonidoAmbiente.mp3)",
        "BeginDrawing()",
        "BeginMode2D(offset (960, 540), target (960, 540), 0, 1)",
        "ClearBackground(SKYBLUE)",
        "DrawTextureEx(assets/fondo.png, (0, 0), 0, 2, RAYWHITE)",
        "DrawRectangle(0, 1000, 1920, 140, GREEN)",
        "DrawTexture(assets/suelo.png, 0, 1000, RAYWHITE)",
        "DrawTextureEx(assets/texturaBandera.png, (0, 0), 0, 1, WHITE)",
        "DrawTexture(assets/player2.png, 0, 900, WHITE)", // picture 1 to begin with
        "DrawText(\"x: 0 y: 900\", 1766, 30, 18, GOLD)",
        "EndMode2D()",
        "EndDrawing()",
    };
    EXPECT_EQ(fotogramaDibujado(inicio - 1, esperado.size() + 1), esperado);
}

// On a 2560 x 1440 monitor the level plays in the reference frame: pages 1920 wide, the floor
// at 900; the frame is drawn into the target and presented scaled by 4/3.
TEST_F(Mundo, PaginaDosEnPantalla2560SeDibujaComoEn1920YSePresentaEscalada) {
    estado().anchoMonitor = 2560;
    estado().altoMonitor = 1440;
    escribir(ARCHIVO_NIVEL_1, bytesNivel({{2700, 700}, {3100, 600}}, {4000, 300}));
    guion().dtPorDefecto = 0.5f; // 260 units a step: the 8th crosses x 1920
    const auto enVentana = [](Vector2 p) { return Vector2{p.x * 4.0f / 3.0f, p.y * 4.0f / 3.0f}; };
    guion().clic(enVentana(CENTRO_JUGAR), 0).clic(enVentana(BOTON_NIVEL[0]), 2);
    const int inicio = 3;
    const int cruce = inicio + 7;
    guion().tecla(KEY_D, inicio, cruce + 1);
    const int disparo = cruce + 9; // the first playing frame after the wipe
    guion().dt(1.0f / 240.0f, disparo, disparo + 4).tecla(KEY_E, disparo, disparo + 1);
    jugar(disparo + 2);

    const Foto& f = fotos[disparo + 1];
    ASSERT_EQ(f.nPantalla, 2);
    ASSERT_EQ(f.posicion.x, 1920.0f);
    ASSERT_TRUE(f.balaActiva);
    const std::string jugador = "DrawTexture(assets/player" +
                                std::to_string(f.fotogramaActual + 1) + ".png, 1920, 900, WHITE)";
    const std::vector<std::string> esperado = {
        "HideCursor()",
        "BeginTextureMode(lienzo)",
        "BeginMode2D(offset (960, 540), target (2880, 540), 0, 1)",
        "ClearBackground(SKYBLUE)",
        "DrawTextureEx(assets/fondo.png, (1920, 0), 0, 2, RAYWHITE)",
        "DrawRectangle(1920, 1000, 1920, 140, GREEN)",
        "DrawTexture(assets/suelo.png, 1920, 1000, RAYWHITE)",
        "DrawTextureEx(assets/plataforma.png, (2700, 700), 0, 1, WHITE)",
        "DrawTextureEx(assets/plataforma.png, (3100, 600), 0, 1, WHITE)",
        "DrawTextureEx(assets/texturaBandera.png, (4000, 300), 0, 1, WHITE)",
        jugador,
        "DrawRectangle(2015, 950, 30, 5, BLACK)",           // 1920 + 90.9 + one frame's 4.17
        "DrawText(\"x: 1920 y: 900\", 3686, 30, 18, GOLD)", // 1920 x 0.92 + 1920
        "EndMode2D()",
        "EndTextureMode()",
        "BeginDrawing()",
        "ClearBackground(BLACK)",
        "BeginBlendMode(5)",
        "DrawTexturePro(lienzo, [0, 0, 1920, -1080], [0, 0, 2560, 1440], (0, 0), 0, WHITE)",
        "EndBlendMode()",
        "EndDrawing()",
    };
    EXPECT_EQ(fotogramaDibujado(disparo, esperado.size() + 1), esperado);
    // The first frame drew the player where start-up put it, on the reference floor.
    EXPECT_NE(std::find(textos(inicio - 1).begin(), textos(inicio - 1).end(),
                        "DrawText(\"x: 0 y: 900\", 1766, 30, 18, GOLD)"),
              textos(inicio - 1).end());
}

TEST_F(Mundo, SecuenciaDeImagenesQuietoYEnElAire) {
    // 1/32 s a frame: 0.1 s is reached in the 4th update.
    guion().dtPorDefecto = 1.0f / 32.0f;
    const int inicio = empezarSinNivel(guion());
    const int salto = inicio + 6;
    guion().tecla(KEY_SPACE, salto, salto + 1);
    jugar(salto + 3);
    const auto dibujado = [](int n) {
        for (const auto& t : textos(n - 1))
            if (t.rfind("DrawTexture(assets/player", 0) == 0) return t.substr(19, 11);
        return std::string();
    };
    for (int n = inicio; n < inicio + 4; ++n)
        EXPECT_EQ(dibujado(n), "player2.png") << n;
    EXPECT_EQ(dibujado(inicio + 4), "player1.png"); // still at xAnterior 0: standing
    EXPECT_EQ(dibujado(salto), "player1.png");      // the jump shows from the next frame
    EXPECT_EQ(dibujado(salto + 1), "player6.png");
    EXPECT_EQ(dibujado(salto + 2), "player6.png");
}

TEST_F(Mundo, TablaDeLaSiguienteImagen) {
    // Before, then the next picture facing right and facing left.
    const int siguiente[6][2] = {{1, 3}, {2, 3}, {1, 3}, {1, 4}, {1, 3}, {1, 3}};
    for (int antes = 0; antes < 6; ++antes) {
        for (int d = 0; d < 2; ++d) {
            SCOPED_TRACE(testing::Message() << "antes " << antes << " direccion " << d);
            auto juego = std::make_unique<Juego>();
            juego->partida.fotogramaActual = antes;
            juego->partida.jugador.direccion = d == 0 ? 1 : -1;
            juego->partida.tiempoAnimacion = 0.1f;
            juego->partida.xAnterior = 0.0f;
            juego->partida.jugador.posicion = {5.0f, 900.0f};
            EXPECT_EQ(elegirFotograma(*juego), siguiente[antes][d]);
            EXPECT_EQ(juego->partida.fotogramaActual, siguiente[antes][d]);
            EXPECT_EQ(juego->partida.tiempoAnimacion, 0.0f);
            EXPECT_EQ(juego->partida.xAnterior, 5.0f);
        }
    }
}

TEST_F(Mundo, CuandoCambiaLaImagen) {
    struct Caso {
        const char* caso;
        bool enAire;
        float tiempo, x;
        int imagen;
        float tiempoDespues, xAnteriorDespues;
    } casos[] = {
        {"en el aire: 5, sin tocar el reloj", true, 0.05f, 7.0f, 5, 0.05f, 3.0f},
        {"en el aire con el periodo cumplido", true, 0.5f, 3.0f, 5, 0.5f, 3.0f},
        {"antes de 0.1 s nada cambia", false, std::nextafter(0.1f, 0.0f), 7.0f, 2,
         std::nextafter(0.1f, 0.0f), 3.0f},
        {"x igual a xAnterior: quieto", false, 0.1f, 3.0f, 0, 0.0f, 3.0f},
        {"x distinta por muy poco: camina", false, 0.1f, std::nextafter(3.0f, 9.0f), 1, 0.0f,
         std::nextafter(3.0f, 9.0f)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto juego = std::make_unique<Juego>();
        juego->partida.fotogramaActual = 2;
        juego->partida.jugador.direccion = 1;
        juego->partida.jugador.enAire = c.enAire;
        juego->partida.jugador.posicion = {c.x, 500.0f};
        juego->partida.tiempoAnimacion = c.tiempo;
        juego->partida.xAnterior = 3.0f;
        EXPECT_EQ(elegirFotograma(*juego), c.imagen);
        EXPECT_EQ(juego->partida.tiempoAnimacion, c.tiempoDespues);
        EXPECT_EQ(juego->partida.xAnterior, c.xAnteriorDespues);
    }
}
