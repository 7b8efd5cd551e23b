// The table of actions: which keys (up to two) and which gamepad button do each of the player's
// actions, with the names a player reads and the tokens the settings file keeps them by.
// Everything that reads the player's input reads this table; codes are raylib's key and
// gamepad-button numbers (checked against raylib where it is included, base/acciones.cpp).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class Accion { Izquierda, Derecha, Salto, Disparo, Pausa, Reloj };
inline constexpr int NUM_ACCIONES = 6;
inline constexpr int TECLAS_POR_ACCION = 2;

// raylib's codes for the keys and buttons the defaults use; 0 is no key, no button.
inline constexpr int SIN_TECLA = 0, SIN_BOTON = 0;
inline constexpr int TECLA_ESPACIO = 32, TECLA_A = 65, TECLA_D = 68, TECLA_E = 69, TECLA_T = 84;
inline constexpr int TECLA_ESCAPE = 256, TECLA_DERECHA = 262, TECLA_IZQUIERDA = 263;
inline constexpr int MANDO_CRUCETA_DERECHA = 2, MANDO_CRUCETA_IZQUIERDA = 4, MANDO_A = 7,
                     MANDO_X = 8, MANDO_START = 15, MANDO_ULTIMO = 17;

// Each action also answers a key of its own that no keyboard needs, F13 for the first action
// onward: the browser page's touch controls press it (web/tactil.js), so they follow the table
// whatever keys the player chose. The table never shows it and it cannot be given.
inline constexpr int TECLA_TACTIL_PRIMERA = 302;
inline constexpr int teclaTactil(Accion a) {
    return TECLA_TACTIL_PRIMERA + static_cast<int>(a);
}

struct Asignacion {
    int teclas[TECLAS_POR_ACCION] = {SIN_TECLA, SIN_TECLA};
    int boton = SIN_BOTON;
    bool operator==(const Asignacion&) const = default;
};

// Built as the game ships it. ESC is always the pause's first key: the menus need it.
struct Controles {
    Asignacion acciones[NUM_ACCIONES] = {
        {{TECLA_IZQUIERDA, TECLA_A}, MANDO_CRUCETA_IZQUIERDA},
        {{TECLA_DERECHA, TECLA_D}, MANDO_CRUCETA_DERECHA},
        {{TECLA_ESPACIO, SIN_TECLA}, MANDO_A},
        {{TECLA_E, SIN_TECLA}, MANDO_X},
        {{TECLA_ESCAPE, SIN_TECLA}, MANDO_START},
        {{TECLA_T, SIN_TECLA}, SIN_BOTON},
    };
    const Asignacion& de(Accion a) const { return acciones[static_cast<int>(a)]; }
    Asignacion& de(Accion a) { return acciones[static_cast<int>(a)]; }
    bool operator==(const Controles&) const = default;
};

// A key the game knows: its code, its token in the settings file, its name ("Flecha
// izquierda") and its short label in the key list ("<-").
struct TeclaConocida {
    int codigo;
    std::string clave, nombre, etiqueta;
};
struct BotonConocido {
    int codigo;
    std::string clave, nombre; // "a", "Botón A del mando"
};
std::span<const TeclaConocida> teclasConocidas();
std::span<const BotonConocido> botonesConocidos();
const TeclaConocida* teclaDe(int codigo);
const BotonConocido* botonDe(int codigo);

// "Saltar"; and the token of the settings file ("salto").
const char* nombreAccion(Accion a);
const char* claveAccion(Accion a);
// A key's or button's name; "ninguna"/"ninguno" for none.
std::string nombreTecla(int codigo);
std::string nombreBoton(int codigo);

// True for the key that no action can be given: it only pauses, cancels and goes back.
inline bool teclaFija(Accion a, int casilla) {
    return a == Accion::Pausa && casilla == 0;
}

// A key for one of an action's two places. A key held by another action is taken from it (which
// keeps its other key, in its first place) and that action is returned; one held by this
// action's other place swaps places with what was here. ESC and the pause's first place are
// refused (nothing changes).
struct Cambio {
    bool hecho = false;
    std::optional<Accion> quitadaA; // the action the key or button was taken from
};
Cambio asignarTecla(Controles& c, Accion a, int casilla, int tecla);
// The same for the action's gamepad button.
Cambio asignarBoton(Controles& c, Accion a, int boton);

// The settings file's lines for the actions that differ from the defaults ("teclas.salto w",
// "mando.salto b"), each ended with '\n'.
std::string codificarControles(const Controles& c);
// One settings line of the table: false when `clave` is not one of its keys; throws
// std::invalid_argument with the reason when its value cannot be used.
bool leerLineaControles(Controles& c, std::string_view clave, std::string_view valor);
// What makes a table unusable once every line is read (a key or a button of two actions), or
// empty.
std::string defectoControles(const Controles& c);
