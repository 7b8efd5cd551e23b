// The gamepad's focus over the menu buttons, standing in for the mouse pointer.
#include "menus/puntero.h"

#include "base/juego.h"

namespace {
constexpr int MANDO = 0;

bool pulsa(int boton) {
    return IsGamepadAvailable(MANDO) && IsGamepadButtonPressed(MANDO, boton);
}
} // namespace

void enfocarConMando(Juego& juego, EscenaMenu escena, std::span<const Vector2> botones) {
    const int n = static_cast<int>(botones.size());
    const Vector2 raton = GetMousePosition();
    if (juego.menus.escenaFoco != static_cast<int>(escena) || raton.x != juego.menus.ratonFoco.x ||
        raton.y != juego.menus.ratonFoco.y)
        juego.menus.indiceFoco = -1;
    juego.menus.escenaFoco = static_cast<int>(escena);
    juego.menus.ratonFoco = raton;
    if (n == 0) return;
    if (pulsa(GAMEPAD_BUTTON_LEFT_FACE_RIGHT) || pulsa(GAMEPAD_BUTTON_LEFT_FACE_DOWN))
        juego.menus.indiceFoco = (juego.menus.indiceFoco + 1) % n;
    if (pulsa(GAMEPAD_BUTTON_LEFT_FACE_LEFT) || pulsa(GAMEPAD_BUTTON_LEFT_FACE_UP))
        juego.menus.indiceFoco = juego.menus.indiceFoco <= 0 ? n - 1 : juego.menus.indiceFoco - 1;
    if (juego.menus.indiceFoco >= n) juego.menus.indiceFoco = -1;
    if (juego.menus.indiceFoco >= 0) juego.menus.puntoFoco = botones[juego.menus.indiceFoco];
}

Vector2 posicionPuntero(const Juego& juego) {
    return juego.menus.indiceFoco >= 0 ? juego.menus.puntoFoco : GetMousePosition();
}

bool punteroPulsado(const Juego& juego) {
    return IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
           (juego.menus.indiceFoco >= 0 && pulsa(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

bool punteroAbajo(const Juego& juego) {
    return IsMouseButtonDown(MOUSE_BUTTON_LEFT) ||
           (juego.menus.indiceFoco >= 0 && IsGamepadAvailable(MANDO) &&
            IsGamepadButtonDown(MANDO, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

bool mandoAtras() {
    return pulsa(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
}

bool mandoInicio() {
    return pulsa(GAMEPAD_BUTTON_MIDDLE_RIGHT);
}
