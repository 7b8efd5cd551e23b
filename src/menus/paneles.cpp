// The volume panel: two sliders that act while the button is held on their track, a mute
// switch and VOLVER. The key-help panel: the player's playing keys and VOLVER; a press on one
// of the listed actions opens the page that changes keys, on that action.
#include "menus/paneles.h"

#include <string>

#include "base/juego.h"
#include "menus/cambio_teclas.h"
#include "menus/puntero.h"

namespace {
constexpr float ANCHO_PISTA = 400.0f;
constexpr float ALTO_PISTA = 20.0f;
constexpr int TAMANO_TEXTO = 20;

// The key list: these actions in this order, one line each with a blank line between, each
// with its keys' short labels in brackets; a line is 20 high and the next begins 2 lower.
struct LineaTeclas {
    const char* etiqueta;
    Accion accion;
};
constexpr LineaTeclas LINEAS_TECLAS[] = {
    {"SALTAR", Accion::Salto},
    {"MOVER IZQUIERDA", Accion::Izquierda},
    {"MOVER DERECHA", Accion::Derecha},
    {"DISPARAR", Accion::Disparo},
};
constexpr float ENTRE_LINEAS = 2.0f * (TAMANO_TEXTO + 2);
constexpr float ANCHO_LINEA = 360.0f;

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

bool encima(const Juego& juego, Rectangle r) {
    return CheckCollisionPointRec(posicionPuntero(juego.menus), r);
}

void dibujarBoton(const Juego& juego, Rectangle r) {
    DrawRectangleRec(r, encima(juego, r) ? GRAY : LIGHTGRAY);
}

Rectangle pistaDe(const Deslizador& d, float px, float py) {
    return {px + 100.0f, py + d.bajada, ANCHO_PISTA, ALTO_PISTA};
}

void dibujarDeslizador(const Juego& juego, const Deslizador& d, float px, float py) {
    const float v = juego.menus.audioMostrado.*d.volumen;
    const Rectangle pista = pistaDe(d, px, py);
    DrawRectangleRec(pista, GRAY);
    DrawRectangle(static_cast<int>(pista.x), static_cast<int>(pista.y),
                  static_cast<int>(v * ANCHO_PISTA), static_cast<int>(ALTO_PISTA), d.relleno);
    DrawRectangleRec({pista.x + v * ANCHO_PISTA - 10.0f, pista.y - 5.0f, 20.0f, 30.0f}, BLACK);
    DrawText(d.etiqueta, static_cast<int>(pista.x), static_cast<int>(pista.y) - 25, TAMANO_TEXTO,
             WHITE);
}

// Only the track itself responds, not the parts of the knob that stick out of it.
// The sliders are the mouse's alone: the gamepad's focus never rests on them.
void moverDeslizador(Juego& juego, const Deslizador& d, float px, float py) {
    const Rectangle pista = pistaDe(d, px, py);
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

void pulsarSilencio(Juego& juego, float px, float py) {
    if (!encima(juego, rectanguloSilencio(px, py)) || !punteroPulsado(juego.menus)) return;
    juego.audio.silenciado = !juego.audio.silenciado;
    fijarVolumenAmbiente(juego.recursos,
                         juego.audio.silenciado ? 0.0f : juego.audio.volumenAmbiente);
    fijarVolumenEfectos(juego.recursos, juego.audio.silenciado ? 0.0f : juego.audio.volumenEfectos);
}

void dibujarSilencio(const Juego& juego, float px, float py) {
    dibujarBoton(juego, rectanguloSilencio(px, py));
    DrawTextEx(juego.recursos.fuenteEmojis,
               juego.menus.audioMostrado.silenciado ? "UNMUTE" : "MUTE",
               {px + 460.0f + 10.0f, py + 20.0f + 10.0f}, TAMANO_TEXTO, 2, BLACK);
}

// VOLVER, as both panels have it.
bool pulsaVolver(const Juego& juego, float x, float y) {
    return encima(juego, rectanguloVolver(x, y)) && punteroPulsado(juego.menus);
}
void dibujarVolver(const Juego& juego, float x, float y) {
    dibujarBoton(juego, rectanguloVolver(x, y));
    DrawText("VOLVER", static_cast<int>(x) + 20, static_cast<int>(y) + 10, TAMANO_TEXTO, BLACK);
}

Vector2 origenVolumen(const Juego& juego) {
    return {juego.pantalla.anchoVentana * 0.5f - 300.0f,
            juego.pantalla.altoVentana * 0.5f - 150.0f};
}
Vector2 origenTeclas(const Juego& juego) {
    return {juego.pantalla.anchoVentana * 0.5f - 200.0f,
            juego.pantalla.altoVentana * 0.5f - 100.0f};
}

std::string lineaTeclas(const Controles& c, const LineaTeclas& l) {
    std::string texto = l.etiqueta;
    bool alguna = false;
    for (int t : c.de(l.accion).teclas)
        if (const TeclaConocida* k = teclaDe(t)) {
            texto += " [" + k->etiqueta + "]";
            alguna = true;
        }
    return alguna ? texto : texto + " [-]";
}

// Where line i of the key list lies, the width of the panel inside its margins: the blank lines
// between them are no part of any.
Rectangle rectanguloLinea(float qx, float qy, int i) {
    return {qx + 20.0f, qy + 20.0f + static_cast<float>(i) * ENTRE_LINEAS, ANCHO_LINEA,
            static_cast<float>(TAMANO_TEXTO + 2)};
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

void actualizarPanelVolumen(Juego& juego) {
    const auto [px, py] = origenVolumen(juego);
    const Vector2 botones[] = {centro(rectanguloSilencio(px, py)),
                               centro(rectanguloVolver(px + 240.0f, py + 220.0f))};
    enfocarConMando(juego.menus, EscenaMenu::PanelVolumen, botones);
    for (const Deslizador& d : DESLIZADORES)
        moverDeslizador(juego, d, px, py);
    pulsarSilencio(juego, px, py);
    if (pulsaVolver(juego, px + 240.0f, py + 220.0f)) juego.menus.panelVolumenAbierto = false;
}

void dibujarPanelVolumen(const Juego& juego) {
    const auto [px, py] = origenVolumen(juego);
    DrawRectangleRec({px, py, 600.0f, 300.0f}, DARKGRAY);
    for (const Deslizador& d : DESLIZADORES)
        dibujarDeslizador(juego, d, px, py);
    dibujarSilencio(juego, px, py);
    dibujarVolver(juego, px + 240.0f, py + 220.0f);
}

void actualizarPanelTeclas(Juego& juego) {
    const auto [qx, qy] = origenTeclas(juego);
    // The gamepad goes first to VOLVER, then down the list.
    Vector2 botones[1 + std::size(LINEAS_TECLAS)] = {
        centro(rectanguloVolver(qx + 140.0f, qy + 200.0f))};
    for (std::size_t i = 0; i < std::size(LINEAS_TECLAS); ++i)
        botones[i + 1] = centro(rectanguloLinea(qx, qy, static_cast<int>(i)));
    enfocarConMando(juego.menus, EscenaMenu::PanelTeclas, botones);
    if (pulsaVolver(juego, qx + 140.0f, qy + 200.0f)) {
        juego.menus.panelTeclasAbierto = false;
        return;
    }
    if (!punteroPulsado(juego.menus)) return;
    for (std::size_t i = 0; i < std::size(LINEAS_TECLAS); ++i)
        if (encima(juego, rectanguloLinea(qx, qy, static_cast<int>(i))))
            abrirCambioTeclas(juego.menus, LINEAS_TECLAS[i].accion);
}

void dibujarPanelTeclas(const Juego& juego) {
    const auto [qx, qy] = origenTeclas(juego);
    DrawRectangleRec({qx, qy, 400.0f, 300.0f}, DARKGRAY);
    std::string lista;
    for (const LineaTeclas& l : LINEAS_TECLAS)
        lista += (lista.empty() ? "" : "\n\n") + lineaTeclas(juego.controles, l);
    DrawText(lista.c_str(), static_cast<int>(qx) + 20, static_cast<int>(qy) + 20, TAMANO_TEXTO,
             GREEN);
    // The line under the pointer lit, as a button is: a press on it changes that action's keys.
    for (std::size_t i = 0; i < std::size(LINEAS_TECLAS); ++i) {
        const Rectangle r = rectanguloLinea(qx, qy, static_cast<int>(i));
        if (encima(juego, r))
            DrawText(lineaTeclas(juego.controles, LINEAS_TECLAS[i]).c_str(), static_cast<int>(r.x),
                     static_cast<int>(r.y), TAMANO_TEXTO, WHITE);
    }
    dibujarVolver(juego, qx + 140.0f, qy + 200.0f);
}
