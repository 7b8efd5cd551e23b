// One frame of the playing scene in camera space: sky, background, ground, platforms,
// flag, the animated player, the bullet and the position read-out; with the clock on, the
// best run's ghost and the clock too.
#include "gameplay/mundo.h"

#include "base/juego.h"
#include "gameplay/camara.h"
#include "gameplay/carrera.h"
#include "gameplay/fantasma.h"
#include "gameplay/jugador.h"

namespace {
constexpr float ESCALA_FONDO = 2.0f;
constexpr double POSICION_LECTURA = 0.92; // the read-out sits near the page's right edge
constexpr int Y_LECTURA = 30;
constexpr int TAMANO_LECTURA = 18;
constexpr float PERIODO_ANIMACION = 0.1f;

enum Fotograma {
    QUIETO = 0,
    DERECHA_1 = 1,
    DERECHA_2 = 2,
    IZQUIERDA_1 = 3,
    IZQUIERDA_2 = 4,
    EN_AIRE = 5
};

// The next walking picture from the current one, for each facing.
constexpr int SIGUIENTE_DERECHA[6] = {DERECHA_1, DERECHA_2, DERECHA_1,
                                      DERECHA_1, DERECHA_1, DERECHA_1};
constexpr int SIGUIENTE_IZQUIERDA[6] = {IZQUIERDA_1, IZQUIERDA_1, IZQUIERDA_1,
                                        IZQUIERDA_2, IZQUIERDA_1, IZQUIERDA_1};
} // namespace

std::string textoPosicion(float x, float y) {
    return "x: " + std::to_string(static_cast<int>(x)) +
           " y: " + std::to_string(static_cast<int>(y));
}

int elegirFotograma(Juego& juego) {
    const Jugador& j = juego.partida.jugador;
    const float x = j.posicion.x;
    if (j.enAire) {
        juego.partida.fotogramaActual = EN_AIRE;
    } else if (juego.partida.tiempoAnimacion < PERIODO_ANIMACION) {
        // too soon for the next picture
    } else if (x == juego.partida.xAnterior) {
        juego.partida.fotogramaActual = QUIETO;
        juego.partida.tiempoAnimacion = 0;
    } else {
        juego.partida.xAnterior = x;
        juego.partida.fotogramaActual = j.direccion == 1
                                            ? SIGUIENTE_DERECHA[juego.partida.fotogramaActual]
                                            : SIGUIENTE_IZQUIERDA[juego.partida.fotogramaActual];
        juego.partida.tiempoAnimacion = 0;
    }
    return juego.partida.fotogramaActual;
}

void dibujarMundo(const Juego& juego) {
    const Jugador& j = juego.partida.jugador;
    const Nivel& nivel = juego.partida.nivel;
    BeginMode2D(juego.partida.camara);
    ClearBackground(SKYBLUE);
    const float borde = bordeIzquierdo(juego);
    DrawTextureEx(juego.recursos.texturaFondo, {borde, 0}, 0, ESCALA_FONDO, RAYWHITE);
    // The ground's top is where the feet of a player standing at ySuelo rest.
    const int xSuelo =
        static_cast<int>(juego.pantalla.anchoPantalla) * (juego.partida.nPantalla - 1);
    const int ySuelo = static_cast<int>(j.ancho) + static_cast<int>(juego.pantalla.ySuelo);
    DrawRectangle(xSuelo, ySuelo, ANCHO_FRANJA_SUELO, ALTO_FRANJA_SUELO, GREEN);
    DrawTexture(juego.recursos.texturaSuelo, xSuelo, ySuelo, RAYWHITE);
    for (const Punto& p : nivel.plataformas)
        DrawTextureEx(juego.recursos.texturaPlataforma, aVector(p), 0, 1.0f, WHITE);
    DrawTextureEx(juego.recursos.texturaBandera, aVector(nivel.bandera), 0, 1.0f, WHITE);
    if (juego.tiempos.reloj) dibujarFantasma(juego);
    DrawTexture(juego.recursos.texturasJugador[juego.partida.fotogramaActual],
                static_cast<int>(j.posicion.x), static_cast<int>(j.posicion.y), WHITE);
    dibujarBala(j);
    DrawText(juego.partida.textoPosicion.c_str(),
             static_cast<int>(juego.pantalla.anchoPantalla * POSICION_LECTURA + borde), Y_LECTURA,
             TAMANO_LECTURA, GOLD);
    if (juego.tiempos.reloj) dibujarReloj(juego.tiempos, borde);
    EndMode2D();
}
