// The volume panel: two sliders that act while the button is held on their track, a mute
// switch and VOLVER. The key-help panel: the playing keys and VOLVER.
#include "menus/paneles.h"

#include "base/juego.h"
#include "menus/puntero.h"

namespace {
constexpr float ANCHO_PISTA = 400.0f;
constexpr float ALTO_PISTA = 20.0f;
constexpr int TAMANO_TEXTO = 20;
constexpr const char* TEXTO_TECLAS =
    "SALTAR [ESPACIO]\n\nMOVER IZQUIERDA [<-] [A]\n\nMOVER DERECHA [->] [D]\n\nDISPARAR [E]";

struct Deslizador {
    const char* etiqueta;
    float bajada; // from the panel's top to the track's top
    Color relleno;
    float AjustesAudio::*volumen;
    void (*fijar)(RecursosJuego&, float);
};
constexpr Deslizador DESLIZADORES[] = {
    {"Ambiente", 80.0f, GREEN, &AjustesAudio::volumenAmbiente, fijarVolumenAmbiente},
    {"Efectos", 150.0f, ORANGE, &AjustesAudio::volumenEfectos, fijarVolumenEfectos},
};

Vector2 centro(Rectangle r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool botonPanel(const Juego& juego, Rectangle r) {
    const bool encima = CheckCollisionPointRec(posicionPuntero(juego.menus), r);
    DrawRectangleRec(r, encima ? GRAY : LIGHTGRAY);
    return encima;
}

void deslizador(Juego& juego, const Deslizador& d, float px, float py) {
    const float v = juego.audio.*d.volumen;
    const Rectangle pista = {px + 100.0f, py + d.bajada, ANCHO_PISTA, ALTO_PISTA};
    DrawRectangleRec(pista, GRAY);
    DrawRectangle(static_cast<int>(pista.x), static_cast<int>(pista.y),
                  static_cast<int>(v * ANCHO_PISTA), static_cast<int>(ALTO_PISTA), d.relleno);
    DrawRectangleRec({pista.x + v * ANCHO_PISTA - 10.0f, pista.y - 5.0f, 20.0f, 30.0f}, BLACK);
    DrawText(d.etiqueta, static_cast<int>(pista.x), static_cast<int>(pista.y) - 25, TAMANO_TEXTO,
             WHITE);
    // Only the track itself responds, not the parts of the knob that stick out of it.
    // The sliders are the mouse's alone: the gamepad's focus never rests on them.
    if (!juego.audio.silenciado && IsMouseButtonDown(MOUSE_BUTTON_LEFT) &&
        CheckCollisionPointRec(GetMousePosition(), pista)) {
        float nuevo = (GetMousePosition().x - pista.x) / ANCHO_PISTA;
        if (nuevo < 0.0f) nuevo = 0.0f;
        if (nuevo > 1.0f) nuevo = 1.0f;
        juego.audio.*d.volumen = nuevo;
        d.fijar(juego.recursos, nuevo);
    }
}

Rectangle rectanguloSilencio(float px, float py) {
    return {px + 460.0f, py + 20.0f, 100.0f, 40.0f};
}
Rectangle rectanguloVolver(float x, float y) {
    return {x, y, 120.0f, 40.0f};
}

void botonSilencio(Juego& juego, float px, float py) {
    const Rectangle r = rectanguloSilencio(px, py);
    const bool encima = botonPanel(juego, r);
    DrawTextEx(juego.recursos.fuenteEmojis, juego.audio.silenciado ? "UNMUTE" : "MUTE",
               {px + 460.0f + 10.0f, py + 20.0f + 10.0f}, TAMANO_TEXTO, 2, BLACK);
    if (encima && punteroPulsado(juego.menus)) {
        juego.audio.silenciado = !juego.audio.silenciado;
        fijarVolumenAmbiente(juego.recursos,
                             juego.audio.silenciado ? 0.0f : juego.audio.volumenAmbiente);
        fijarVolumenEfectos(juego.recursos,
                            juego.audio.silenciado ? 0.0f : juego.audio.volumenEfectos);
    }
}

// VOLVER, as both panels draw it; true when it was pressed.
bool botonVolver(const Juego& juego, float x, float y) {
    const bool encima = botonPanel(juego, rectanguloVolver(x, y));
    DrawText("VOLVER", static_cast<int>(x) + 20, static_cast<int>(y) + 10, TAMANO_TEXTO, BLACK);
    return encima && punteroPulsado(juego.menus);
}

template <std::size_t N> void fijarGrupo(Sound (&grupo)[N], float v) {
    for (const Sound& s : grupo)
        SetSoundVolume(s, v);
}
} // namespace

void fijarVolumenAmbiente(RecursosJuego& recursos, float v) {
    fijarGrupo(recursos.sonidosAmbiente, v);
}
void fijarVolumenEfectos(RecursosJuego& recursos, float v) {
    fijarGrupo(recursos.sonidosEfectos, v);
}

void panelVolumen(Juego& juego) {
    const float px = juego.pantalla.anchoVentana * 0.5f - 300.0f;
    const float py = juego.pantalla.altoVentana * 0.5f - 150.0f;
    const Vector2 botones[] = {centro(rectanguloSilencio(px, py)),
                               centro(rectanguloVolver(px + 240.0f, py + 220.0f))};
    enfocarConMando(juego.menus, EscenaMenu::PanelVolumen, botones);
    DrawRectangleRec({px, py, 600.0f, 300.0f}, DARKGRAY);
    for (const Deslizador& d : DESLIZADORES)
        deslizador(juego, d, px, py);
    botonSilencio(juego, px, py);
    if (botonVolver(juego, px + 240.0f, py + 220.0f)) juego.menus.panelVolumenAbierto = false;
}

void panelTeclas(Juego& juego) {
    const float qx = juego.pantalla.anchoVentana * 0.5f - 200.0f;
    const float qy = juego.pantalla.altoVentana * 0.5f - 100.0f;
    const Vector2 volver[] = {centro(rectanguloVolver(qx + 140.0f, qy + 200.0f))};
    enfocarConMando(juego.menus, EscenaMenu::PanelTeclas, volver);
    DrawRectangleRec({qx, qy, 400.0f, 300.0f}, DARKGRAY);
    DrawText(TEXTO_TECLAS, static_cast<int>(qx) + 20, static_cast<int>(qy) + 20, TAMANO_TEXTO,
             GREEN);
    if (botonVolver(juego, qx + 140.0f, qy + 200.0f)) juego.menus.panelTeclasAbierto = false;
}
