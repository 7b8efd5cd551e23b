// The gamepad's focus over the menu buttons, standing in for the mouse pointer.
#include "menus/puntero.h"

#include "base/juego.h"

namespace {
constexpr int MANDO = 0;

bool pulsa(int boton) {
    return IsGamepadAvailable(MANDO) && IsGamepadButtonPressed(MANDO, boton);
}
} // namespace

// A scene change or a mouse position different from the last call's drops the focus to -1, which
// hands the pointer back to the mouse. This must run before posicionPuntero, punteroPulsado and
// punteroAbajo, which only read the indiceFoco and puntoFoco it leaves.
void enfocarConMando(EstadoMenus& menus, EscenaMenu escena, std::span<const Vector2> botones) {
    const int n = static_cast<int>(botones.size());
    const Vector2 raton = GetMousePosition();
    if (menus.escenaFoco != static_cast<int>(escena) || raton.x != menus.ratonFoco.x ||
        raton.y != menus.ratonFoco.y)
        menus.indiceFoco = -1;
    menus.escenaFoco = static_cast<int>(escena);
    menus.ratonFoco = raton;
    // With no buttons, the modulo below would divide by zero.
    if (n == 0) return;
    // From -1 the next button is (-1 + 1) % n = 0, so the first press lands on the first button.
    if (pulsa(GAMEPAD_BUTTON_LEFT_FACE_RIGHT) || pulsa(GAMEPAD_BUTTON_LEFT_FACE_DOWN))
        menus.indiceFoco = (menus.indiceFoco + 1) % n;
    // Both -1 and 0 wrap to the end: with 3 buttons, either gives 2.
    if (pulsa(GAMEPAD_BUTTON_LEFT_FACE_LEFT) || pulsa(GAMEPAD_BUTTON_LEFT_FACE_UP))
        menus.indiceFoco = menus.indiceFoco <= 0 ? n - 1 : menus.indiceFoco - 1;
    // The list may be shorter than on the last frame, and an old index would read past its end.
    if (menus.indiceFoco >= n) menus.indiceFoco = -1;
    if (menus.indiceFoco >= 0) menus.puntoFoco = botones[menus.indiceFoco];
}

Vector2 posicionPuntero(const EstadoMenus& menus) {
    return menus.indiceFoco >= 0 ? menus.puntoFoco : GetMousePosition();
}

bool punteroPulsado(const EstadoMenus& menus) {
    return IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
           (menus.indiceFoco >= 0 && pulsa(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

bool punteroAbajo(const EstadoMenus& menus) {
    return IsMouseButtonDown(MOUSE_BUTTON_LEFT) ||
           (menus.indiceFoco >= 0 && IsGamepadAvailable(MANDO) &&
            IsGamepadButtonDown(MANDO, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

bool mandoAtras() {
    return pulsa(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
}

bool mandoInicio() {
    return pulsa(GAMEPAD_BUTTON_MIDDLE_RIGHT);
}
