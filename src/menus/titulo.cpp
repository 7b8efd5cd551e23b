// The title scene. The boxes are drawn from the title font's measure, but the mouse is
// tested against areas measured with raylib's default font; the two need not agree.
#include "menus/titulo.h"

#include "base/juego.h"
#include "base/pantalla.h"
#include "plataforma/ventana.h"
#include "data/progreso.h"
#include "data/tiempos.h"
#include "menus/puntero.h"

namespace {
constexpr float VOLUMEN_TITULO = 0.2f;
constexpr float TAMANO_PALABRA = 100.0f;
constexpr float ESPACIADO_PALABRA = 20.0f;
constexpr int ALTO_AREA = 100;    // the default font's height taken for the clickable areas
constexpr int MARGEN = 20;        // around each word, for the box and the area alike
constexpr int BAJADA_SALIR = 300; // SALIR sits this far below JUGAR
constexpr float LADO_REINICIO = 100.0f;
constexpr const char* FIRMA = "Hecho por Brisol @vantrelo88";
constexpr float TAMANO_FIRMA = 70.0f;

void dibujarPalabra(const Juego& juego, const char* palabra, float W, float H, int bajada,
                    Color caja) {
    const Vector2 m =
        MeasureTextEx(juego.recursos.fuenteTitulo, palabra, TAMANO_PALABRA, ESPACIADO_PALABRA);
    const float x = (W - m.x) * 0.5f;
    const float y = (H - m.y) * 0.5f + static_cast<float>(bajada);
    DrawRectangle(static_cast<int>(x - MARGEN), static_cast<int>(y - MARGEN),
                  static_cast<int>(m.x + 2 * MARGEN), static_cast<int>(m.y + 2 * MARGEN), caja);
    DrawTextEx(juego.recursos.fuenteTitulo, palabra, {x, y}, TAMANO_PALABRA, ESPACIADO_PALABRA,
               GREEN);
}

void dibujarBotonReinicio(Juego& juego) {
    const int x = static_cast<int>(juego.pantalla.anchoVentana - 150.0f);
    DrawRectangleRec(juego.menus.botonReinicio, BLACK);
    DrawTexture(juego.recursos.texturaBotonReinicio, x, 50, WHITE);
    if (CheckCollisionPointRec(posicionPuntero(juego.menus), juego.menus.botonReinicio)) {
        DrawRectangleRec(juego.menus.botonReinicio, GRAY);
        DrawTexture(juego.recursos.texturaBotonReinicio, x, 50, WHITE);
        if (punteroPulsado(juego.menus)) reiniciarProgreso(juego);
    }
}

// JUGAR: a fresh press over its area opens the level select after this frame.
void probarJugar(Juego& juego, int W, int H) {
    const int t = MeasureText("JUGAR", static_cast<int>(TAMANO_PALABRA));
    const Vector2 r = posicionPuntero(juego.menus);
    if (r.x > static_cast<float>(W - t) * 0.5f - MARGEN &&
        r.x < static_cast<float>(((W - t) / 2 - MARGEN) + t + 2 * MARGEN) &&
        r.y > static_cast<float>(H - ALTO_AREA) * 0.5f - MARGEN &&
        r.y < static_cast<float>(((H - ALTO_AREA) / 2 - MARGEN) + ALTO_AREA + 2 * MARGEN) &&
        !juego.escenas.enSeleccionNivel) {
        juego.menus.colorCajaJugar = GRAY;
        if (punteroPulsado(juego.menus)) juego.escenas.enSeleccionNivel = true;
    } else {
        juego.menus.colorCajaJugar = BLACK;
    }
}

// SALIR: acts on the held button, so sliding onto it with the button down quits too.
void probarSalir(Juego& juego, int W, int H) {
    const int t = MeasureText("SALIR", static_cast<int>(TAMANO_PALABRA));
    const Vector2 r = posicionPuntero(juego.menus);
    const float izquierda = static_cast<float>(W - t) * 0.5f - MARGEN;
    if (r.x > izquierda && r.x < izquierda + t + 2 * MARGEN &&
        r.y > static_cast<float>(H - ALTO_AREA) * 0.5f + BAJADA_SALIR - MARGEN &&
        r.y < static_cast<float>(((H - ALTO_AREA) / 2 + BAJADA_SALIR - MARGEN) + ALTO_AREA +
                                 2 * MARGEN) &&
        !juego.escenas.enSeleccionNivel) {
        juego.menus.colorCajaSalir = GRAY;
        if (punteroAbajo(juego.menus)) juego.escenas.salidaPedida = true;
    } else {
        juego.menus.colorCajaSalir = BLACK;
    }
}
// With the clock on, a small box in the top-left corner says so, and which key turns it off.
constexpr const char* AVISO_RELOJ = "Reloj activado (T)";
constexpr int X_AVISO = 30, Y_AVISO = 30, TAMANO_AVISO = 30, MARGEN_AVISO = 10;

void dibujarAvisoReloj() {
    const int ancho = MeasureText(AVISO_RELOJ, TAMANO_AVISO);
    DrawRectangle(X_AVISO, Y_AVISO, ancho + 2 * MARGEN_AVISO, TAMANO_AVISO + 2 * MARGEN_AVISO,
                  BLACK);
    DrawText(AVISO_RELOJ, X_AVISO + MARGEN_AVISO, Y_AVISO + MARGEN_AVISO, TAMANO_AVISO, WHITE);
}
} // namespace

void fotogramaTitulo(Juego& juego) {
    if (!IsSoundPlaying(juego.recursos.sonidoInicio)) {
        PlaySound(juego.recursos.sonidoInicio);
        SetSoundVolume(juego.recursos.sonidoInicio, VOLUMEN_TITULO);
    }
    if (IsKeyReleased(KEY_M)) SetSoundVolume(juego.recursos.sonidoInicio, 0.0f);
    if (IsKeyReleased(KEY_N)) SetSoundVolume(juego.recursos.sonidoInicio, 1.0f);
    if (IsKeyReleased(KEY_P) || IsKeyReleased(KEY_TAB)) alternarPantallaCompleta();
    if (IsKeyPressed(KEY_T)) alternarReloj(juego);

    empezarFotograma(juego);
    ClearBackground(WHITE);
    DrawTextureEx(juego.recursos.fondoInicio, {0, -40}, 0, 2.5f, WHITE);
    const int W = static_cast<int>(juego.pantalla.anchoVentana);
    const int H = static_cast<int>(juego.pantalla.altoVentana);
    // JUGAR, SALIR and the reset button, for the gamepad, by the middles of their areas.
    const Rectangle& b = juego.menus.botonReinicio;
    const Vector2 botones[] = {
        {static_cast<float>(W) * 0.5f, static_cast<float>(H) * 0.5f},
        {static_cast<float>(W) * 0.5f, static_cast<float>(H) * 0.5f + BAJADA_SALIR},
        {b.x + b.width * 0.5f, b.y + b.height * 0.5f},
    };
    enfocarConMando(juego.menus, EscenaMenu::Titulo, botones);
    dibujarPalabra(juego, "JUGAR", static_cast<float>(W), static_cast<float>(H), 0,
                   juego.menus.colorCajaJugar);
    dibujarPalabra(juego, "SALIR", static_cast<float>(W), static_cast<float>(H), BAJADA_SALIR,
                   juego.menus.colorCajaSalir);
    dibujarBotonReinicio(juego);
    DrawTextEx(juego.recursos.fuenteFirma, FIRMA,
               {static_cast<float>(W) - 600.0f, static_cast<float>(H) - 70.0f}, TAMANO_FIRMA, 0,
               GOLD);
    if (juego.tiempos.reloj) dibujarAvisoReloj();
    probarJugar(juego, W, H);
    probarSalir(juego, W, H);
    if (juego.escenas.salidaPedida) return; // the game ends with this frame unpresented
    presentarFotograma(juego);
    if (IsKeyPressed(KEY_ENTER)) juego.menus.enterPulsado = true;
}

void entrarTitulo(Juego& juego) {
    juego.menus.enterPulsado = false;
    juego.menus.colorCajaJugar = BLACK;
    juego.menus.colorCajaSalir = BLACK;
    juego.menus.botonReinicio = {juego.pantalla.anchoVentana - 150.0f, 50.0f, LADO_REINICIO,
                                 LADO_REINICIO};
}
