// The title scene. The boxes are drawn from the title font's measure, but the mouse is
// tested against areas measured with raylib's default font; the two need not agree.
#include "menus/titulo.h"

#include <string>

#include "base/acciones.h"
#include "base/cierre.h"
#include "base/juego.h"
#include "plataforma/ventana.h"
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

void dibujarBotonReinicio(const Juego& juego) {
    const int x = static_cast<int>(juego.pantalla.anchoVentana - 150.0f);
    DrawRectangleRec(juego.menus.botonReinicio, BLACK);
    DrawTexture(juego.recursos.texturaBotonReinicio, x, 50, WHITE);
    if (CheckCollisionPointRec(posicionPuntero(juego.menus), juego.menus.botonReinicio)) {
        DrawRectangleRec(juego.menus.botonReinicio, GRAY);
        DrawTexture(juego.recursos.texturaBotonReinicio, x, 50, WHITE);
    }
}

// JUGAR's area, measured with the default font; the mouse counts once no level select is asked.
bool sobreJugar(const Juego& juego, Vector2 r, int W, int H) {
    const int t = MeasureText("JUGAR", static_cast<int>(TAMANO_PALABRA));
    return r.x > static_cast<float>(W - t) * 0.5f - MARGEN &&
           r.x < static_cast<float>(((W - t) / 2 - MARGEN) + t + 2 * MARGEN) &&
           r.y > static_cast<float>(H - ALTO_AREA) * 0.5f - MARGEN &&
           r.y < static_cast<float>(((H - ALTO_AREA) / 2 - MARGEN) + ALTO_AREA + 2 * MARGEN) &&
           !juego.escenas.enSeleccionNivel;
}

bool sobreSalir(const Juego& juego, Vector2 r, int W, int H) {
    const int t = MeasureText("SALIR", static_cast<int>(TAMANO_PALABRA));
    const float izquierda = static_cast<float>(W - t) * 0.5f - MARGEN;
    return r.x > izquierda && r.x < izquierda + t + 2 * MARGEN &&
           r.y > static_cast<float>(H - ALTO_AREA) * 0.5f + BAJADA_SALIR - MARGEN &&
           r.y < static_cast<float>(((H - ALTO_AREA) / 2 + BAJADA_SALIR - MARGEN) + ALTO_AREA +
                                    2 * MARGEN) &&
           !juego.escenas.enSeleccionNivel;
}

// With the clock on, a small box in the top-left corner says so, and which key turns it off
// ("Reloj activado (T)" as the game ships).
constexpr int X_AVISO = 30, Y_AVISO = 30, TAMANO_AVISO = 30, MARGEN_AVISO = 10;

void dibujarAvisoReloj(const Controles& controles) {
    std::string aviso = "Reloj activado";
    for (int t : controles.de(Accion::Reloj).teclas)
        if (const TeclaConocida* k = teclaDe(t)) {
            aviso += " (" + k->etiqueta + ")";
            break;
        }
    const int ancho = MeasureText(aviso.c_str(), TAMANO_AVISO);
    DrawRectangle(X_AVISO, Y_AVISO, ancho + 2 * MARGEN_AVISO, TAMANO_AVISO + 2 * MARGEN_AVISO,
                  BLACK);
    DrawText(aviso.c_str(), X_AVISO + MARGEN_AVISO, Y_AVISO + MARGEN_AVISO, TAMANO_AVISO, WHITE);
}
} // namespace

Peticion actualizarTitulo(Juego& juego) {
    EstadoMenus& menus = juego.menus;
    if (juego.escenas.continua) {
        // What followed the last title frame: ENTER is read once it was shown, then the close
        // request, the level select asked for, and play.
        if (IsKeyPressed(KEY_ENTER)) menus.enterPulsado = true;
        if (cierrePedido(juego)) return {Pedido::Salir};
        if (juego.escenas.enSeleccionNivel) return {Pedido::Seleccion};
        if (menus.enterPulsado) return {Pedido::Jugar};
    } else if (menus.enterPulsado) {
        return {Pedido::Jugar}; // back from the level select with ENTER latched before it
    }
    // (Entering the scene cleared the latch.)

    Peticion p;
    if (!IsSoundPlaying(juego.recursos.sonidoInicio)) {
        PlaySound(juego.recursos.sonidoInicio);
        SetSoundVolume(juego.recursos.sonidoInicio, VOLUMEN_TITULO);
    }
    if (IsKeyReleased(KEY_M)) SetSoundVolume(juego.recursos.sonidoInicio, 0.0f);
    if (IsKeyReleased(KEY_N)) SetSoundVolume(juego.recursos.sonidoInicio, 1.0f);
    if (IsKeyReleased(KEY_P) || IsKeyReleased(KEY_TAB)) alternarPantallaCompleta();
    p.alternarReloj = accionPulsada(juego.controles, Accion::Reloj);

    const int W = static_cast<int>(juego.pantalla.anchoVentana);
    const int H = static_cast<int>(juego.pantalla.altoVentana);
    // JUGAR, SALIR and the reset button, for the gamepad, by the middles of their areas.
    const Rectangle& b = menus.botonReinicio;
    const Vector2 botones[] = {
        {static_cast<float>(W) * 0.5f, static_cast<float>(H) * 0.5f},
        {static_cast<float>(W) * 0.5f, static_cast<float>(H) * 0.5f + BAJADA_SALIR},
        {b.x + b.width * 0.5f, b.y + b.height * 0.5f},
    };
    enfocarConMando(menus, EscenaMenu::Titulo, botones);
    const Vector2 r = posicionPuntero(menus);
    p.reiniciarProgreso = CheckCollisionPointRec(r, b) && punteroPulsado(menus);

    menus.colorCajaJugar = menus.siguienteCajaJugar;
    menus.colorCajaSalir = menus.siguienteCajaSalir;
    const bool jugar = sobreJugar(juego, r, W, H);
    menus.siguienteCajaJugar = jugar ? GRAY : BLACK;
    if (jugar && punteroPulsado(menus)) p.pedido = Pedido::AbrirSeleccion;
    // SALIR acts on the held button, so sliding onto it with the button down quits too.
    const bool salir = sobreSalir(juego, r, W, H);
    menus.siguienteCajaSalir = salir ? GRAY : BLACK;
    if (salir && punteroAbajo(menus)) p.pedido = Pedido::Salir;
    return p;
}

void dibujarTitulo(const Juego& juego) {
    ClearBackground(WHITE);
    DrawTextureEx(juego.recursos.fondoInicio, {0, -40}, 0, 2.5f, WHITE);
    const float W = static_cast<float>(static_cast<int>(juego.pantalla.anchoVentana));
    const float H = static_cast<float>(static_cast<int>(juego.pantalla.altoVentana));
    dibujarPalabra(juego, "JUGAR", W, H, 0, juego.menus.colorCajaJugar);
    dibujarPalabra(juego, "SALIR", W, H, BAJADA_SALIR, juego.menus.colorCajaSalir);
    dibujarBotonReinicio(juego);
    DrawTextEx(juego.recursos.fuenteFirma, FIRMA, {W - 600.0f, H - 70.0f}, TAMANO_FIRMA, 0, GOLD);
    if (juego.tiempos.reloj) dibujarAvisoReloj(juego.controles);
}

void entrarTitulo(Juego& juego) {
    juego.menus.enterPulsado = false;
    juego.menus.colorCajaJugar = BLACK;
    juego.menus.colorCajaSalir = BLACK;
    juego.menus.siguienteCajaJugar = BLACK;
    juego.menus.siguienteCajaSalir = BLACK;
    juego.menus.botonReinicio = {juego.pantalla.anchoVentana - 150.0f, 50.0f, LADO_REINICIO,
                                 LADO_REINICIO};
}
