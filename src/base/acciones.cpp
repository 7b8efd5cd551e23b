// The table of actions read against raylib's keyboard and gamepad.
#include "base/acciones.h"

#include "raylib.h"

// The core keeps raylib's numbers without raylib: they must be the same.
static_assert(TECLA_ESPACIO == KEY_SPACE && TECLA_A == KEY_A && TECLA_D == KEY_D &&
              TECLA_E == KEY_E && TECLA_T == KEY_T && TECLA_ESCAPE == KEY_ESCAPE &&
              TECLA_DERECHA == KEY_RIGHT && TECLA_IZQUIERDA == KEY_LEFT && SIN_TECLA == KEY_NULL);
static_assert(TECLA_TACTIL_PRIMERA == KEY_F12 + 1, "F13, which raylib does not name");
// The table's button numbers go to raylib untranslated, so a mismatch must stop the build.
static_assert(MANDO_CRUCETA_DERECHA == GAMEPAD_BUTTON_LEFT_FACE_RIGHT &&
              MANDO_CRUCETA_IZQUIERDA == GAMEPAD_BUTTON_LEFT_FACE_LEFT &&
              MANDO_A == GAMEPAD_BUTTON_RIGHT_FACE_DOWN &&
              MANDO_X == GAMEPAD_BUTTON_RIGHT_FACE_LEFT &&
              MANDO_START == GAMEPAD_BUTTON_MIDDLE_RIGHT &&
              MANDO_ULTIMO == GAMEPAD_BUTTON_RIGHT_THUMB && SIN_BOTON == GAMEPAD_BUTTON_UNKNOWN);

namespace {
// The action's keys, and its touch control's.
template <class Prueba> bool algunaTecla(const Controles& c, Accion a, Prueba prueba) {
    // A key slot may be empty; SIN_TECLA is skipped and not asked about.
    for (int t : c.de(a).teclas)
        if (t != SIN_TECLA && prueba(t)) return true;
    // The touch control has a key number of its own outside the table's keys, so it goes through
    // the same test and works even for an action with no keys set.
    return prueba(teclaTactil(a));
}
} // namespace

bool accionAbajo(const Controles& c, Accion a) {
    return teclaAbajo(c, a) || botonAbajo(c, a);
}

bool accionPulsada(const Controles& c, Accion a) {
    return algunaTecla(c, a, IsKeyPressed) || botonPulsado(c, a);
}

bool accionSoltada(const Controles& c, Accion a) {
    // Mixed on purpose: a key counts when let go, a button when it goes down.
    return teclaSoltada(c, a) || botonPulsado(c, a);
}

bool teclaAbajo(const Controles& c, Accion a) {
    return algunaTecla(c, a, IsKeyDown);
}

bool teclaSoltada(const Controles& c, Accion a) {
    return algunaTecla(c, a, IsKeyReleased);
}

bool botonPulsado(const Controles& c, Accion a) {
    const int boton = c.de(a).boton;
    // The order matters: an action without a button, or a missing gamepad, gives false before the
    // button is queried.
    return boton != SIN_BOTON && IsGamepadAvailable(MANDO_JUGADOR) &&
           IsGamepadButtonPressed(MANDO_JUGADOR, boton);
}

bool botonAbajo(const Controles& c, Accion a) {
    const int boton = c.de(a).boton;
    // Same guards as botonPulsado, but true in each frame while the button is held.
    return boton != SIN_BOTON && IsGamepadAvailable(MANDO_JUGADOR) &&
           IsGamepadButtonDown(MANDO_JUGADOR, boton);
}
