// The table of actions, its names and its lines in the settings file.
#include "nucleo/controles.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {
// Indexed by the value of Accion, as is the table of tokens below, so both must keep the enum's
// order. An action added without its entry here would leave a null pointer.
constexpr const char* NOMBRES_ACCIONES[NUM_ACCIONES] = {
    "Andar a la izquierda", "Andar a la derecha", "Saltar", "Disparar", "Pausa", "Reloj"};
// These tokens are what the settings file holds. Once one is renamed, lines saved with the old
// token are no longer recognised and leerLineaControles returns false for them.
constexpr const char* CLAVES_ACCIONES[NUM_ACCIONES] = {"izquierda", "derecha", "salto",
                                                       "disparo",   "pausa",   "reloj"};
constexpr std::string_view PREFIJO_TECLAS = "teclas.";
constexpr std::string_view PREFIJO_MANDO = "mando.";
constexpr const char* NINGUNA = "ninguna";
constexpr const char* NINGUNO = "ninguno";

// Only keys listed here can be named, given or read from the settings. SIN_TECLA and the touch
// codes from TECLA_TACTIL_PRIMERA on are left out, so teclaDe gives null for them and asignarTecla
// refuses them.
std::vector<TeclaConocida> hacerTeclas() {
    std::vector<TeclaConocida> t = {
        {TECLA_ESPACIO, "espacio", "Espacio", "ESPACIO"},
        {TECLA_IZQUIERDA, "flecha_izquierda", "Flecha izquierda", "<-"},
        {TECLA_DERECHA, "flecha_derecha", "Flecha derecha", "->"},
        {265, "flecha_arriba", "Flecha arriba", "FLECHA ARRIBA"},
        {264, "flecha_abajo", "Flecha abajo", "FLECHA ABAJO"},
        {TECLA_ESCAPE, "escape", "Esc", "ESC"},
        {257, "intro", "Intro", "INTRO"},
        {258, "tabulador", "Tabulador", "TAB"},
        {259, "retroceso", "Retroceso", "RETROCESO"},
        {260, "insertar", "Insertar", "INSERT"},
        {261, "suprimir", "Suprimir", "SUPR"},
        {268, "inicio", "Inicio", "INICIO"},
        {269, "fin", "Fin", "FIN"},
        {266, "re_pag", "Re P\u00e1g", "RE PAG"},
        {267, "av_pag", "Av P\u00e1g", "AV PAG"},
        {340, "mayusculas_izquierda", "May\u00fasculas izquierda", "MAYUS IZQ"},
        {344, "mayusculas_derecha", "May\u00fasculas derecha", "MAYUS DER"},
        {341, "control_izquierdo", "Control izquierdo", "CTRL IZQ"},
        {345, "control_derecho", "Control derecho", "CTRL DER"},
        {342, "alt_izquierdo", "Alt izquierdo", "ALT"},
        {346, "alt_derecho", "Alt derecho", "ALT GR"},
        {44, "coma", "Coma", ","},
        {46, "punto", "Punto", "."},
        {45, "menos", "Menos", "-"},
    };
    // A letter key's code is its capital's ASCII value, so the loop variable serves as code and
    // name, and only the token is lower case: 'W' gives 87, "w", "W".
    for (char l = 'A'; l <= 'Z'; ++l)
        t.push_back({l, std::string(1, static_cast<char>(l - 'A' + 'a')), std::string(1, l),
                     std::string(1, l)});
    for (int d = 0; d <= 9; ++d) {
        const std::string s = std::to_string(d);
        t.push_back({'0' + d, s, s, s});
        // The keypad's digits are keys of their own and need their own tokens: code 327 is
        // "numerico_7", while the 7 of the top row is code 55 and plain "7".
        t.push_back({320 + d, "numerico_" + s, s + " del teclado num\u00e9rico", "NUM " + s});
    }
    // F12 gets 289 + 12 = 301, the last code before TECLA_TACTIL_PRIMERA (302). Going on to F13
    // would let a player take a touch control's key.
    for (int f = 1; f <= 12; ++f) {
        const std::string s = std::to_string(f);
        t.push_back({289 + f, "f" + s, "F" + s, "F" + s});
    }
    return t;
}

// The codes run from 1 to 17 with no gap. SIN_BOTON (0) is absent, which is how botonDe comes to
// answer null for "no button".
std::vector<BotonConocido> hacerBotones() {
    return {
        {1, "cruceta_arriba", "Cruceta arriba del mando"},
        {MANDO_CRUCETA_DERECHA, "cruceta_derecha", "Cruceta derecha del mando"},
        {3, "cruceta_abajo", "Cruceta abajo del mando"},
        {MANDO_CRUCETA_IZQUIERDA, "cruceta_izquierda", "Cruceta izquierda del mando"},
        {5, "y", "Bot\u00f3n Y del mando"},
        {6, "b", "Bot\u00f3n B del mando"},
        {MANDO_A, "a", "Bot\u00f3n A del mando"},
        {MANDO_X, "x", "Bot\u00f3n X del mando"},
        {9, "lb", "Bot\u00f3n LB del mando"},
        {10, "lt", "Bot\u00f3n LT del mando"},
        {11, "rb", "Bot\u00f3n RB del mando"},
        {12, "rt", "Bot\u00f3n RT del mando"},
        {13, "select", "Bot\u00f3n Select del mando"},
        {14, "central", "Bot\u00f3n central del mando"},
        {MANDO_START, "start", "Bot\u00f3n Start del mando"},
        {16, "stick_izquierdo", "Stick izquierdo del mando"},
        {MANDO_ULTIMO, "stick_derecho", "Stick derecho del mando"},
    };
}

// Tokens must match exactly, capitals included. The pointer leads into the static list, so it
// stays good while the program runs.
const TeclaConocida* teclaPorClave(std::string_view clave) {
    for (const TeclaConocida& t : teclasConocidas())
        if (t.clave == clave) return &t;
    return nullptr;
}
const BotonConocido* botonPorClave(std::string_view clave) {
    for (const BotonConocido& b : botonesConocidos())
        if (b.clave == clave) return &b;
    return nullptr;
}

std::optional<Accion> accionPorClave(std::string_view clave) {
    for (int i = 0; i < NUM_ACCIONES; ++i)
        if (clave == CLAVES_ACCIONES[i]) return static_cast<Accion>(i);
    return std::nullopt;
}

// Splits at spaces and drops the empty pieces, so "w  a" gives "w" and "a". The words are views
// into `valor` and must not outlive its text.
std::vector<std::string_view> palabras(std::string_view valor) {
    std::vector<std::string_view> v;
    while (!valor.empty()) {
        const std::size_t espacio = valor.find(' ');
        if (espacio != 0) v.push_back(valor.substr(0, espacio));
        valor.remove_prefix(espacio == std::string_view::npos ? valor.size() : espacio + 1);
    }
    return v;
}

// An action's keys fill its first place first, as the settings file reads them back.
void juntarTeclas(Controles& c) {
    // Run over every action because a key may have been taken from any of them: {263, 65} that
    // lost 263 stands as {0, 65} and becomes {65, 0}.
    for (Asignacion& a : c.acciones)
        if (a.teclas[0] == SIN_TECLA) std::swap(a.teclas[0], a.teclas[1]);
}

std::string citar(std::string_view s) {
    return "\u00ab" + std::string(s) + "\u00bb";
}
} // namespace

std::span<const TeclaConocida> teclasConocidas() {
    // Built on the first call and never changed afterwards. The pointers that teclaDe and
    // teclaPorClave hand out depend on that.
    static const std::vector<TeclaConocida> teclas = hacerTeclas();
    return teclas;
}
std::span<const BotonConocido> botonesConocidos() {
    static const std::vector<BotonConocido> botones = hacerBotones();
    return botones;
}

const TeclaConocida* teclaDe(int codigo) {
    for (const TeclaConocida& t : teclasConocidas())
        if (t.codigo == codigo) return &t;
    return nullptr;
}
const BotonConocido* botonDe(int codigo) {
    for (const BotonConocido& b : botonesConocidos())
        if (b.codigo == codigo) return &b;
    return nullptr;
}

const char* nombreAccion(Accion a) {
    return NOMBRES_ACCIONES[static_cast<int>(a)];
}
const char* claveAccion(Accion a) {
    return CLAVES_ACCIONES[static_cast<int>(a)];
}

// SIN_TECLA and any code outside the list both come out as "ninguna".
std::string nombreTecla(int codigo) {
    const TeclaConocida* t = teclaDe(codigo);
    return t ? t->nombre : NINGUNA;
}
std::string nombreBoton(int codigo) {
    const BotonConocido* b = botonDe(codigo);
    return b ? b->nombre : NINGUNO;
}

Cambio asignarTecla(Controles& c, Accion a, int casilla, int tecla) {
    // Everything is checked before the table is touched, and the empty Cambio returned has `hecho`
    // false. SIN_TECLA is refused too, being no known key, so this call cannot be used to clear a
    // place.
    if (tecla == TECLA_ESCAPE || teclaFija(a, casilla) || casilla < 0 ||
        casilla >= TECLAS_POR_ACCION || teclaDe(tecla) == nullptr)
        return {};
    Asignacion& propia = c.de(a);
    Cambio cambio{true, std::nullopt};
    // The other of the two places, 1 for 0 and 0 for 1. This holds only while TECLAS_POR_ACCION is
    // 2.
    const int otra = 1 - casilla;
    if (propia.teclas[otra] == tecla) {
        propia.teclas[otra] = propia.teclas[casilla];
        propia.teclas[casilla] = tecla;
        return cambio;
    }
    for (int i = 0; i < NUM_ACCIONES; ++i) {
        if (i == static_cast<int>(a)) continue;
        for (int& t : c.acciones[i].teclas)
            if (t == tecla) {
                // The other action may be left with no key at all: giving Espacio to Disparo in a
                // default table leaves Salto with {0, 0} and returns Salto in `quitadaA`. ESC
                // never gets this far, so the pause keeps it.
                t = SIN_TECLA;
                cambio.quitadaA = static_cast<Accion>(i);
            }
    }
    propia.teclas[casilla] = tecla;
    // Besides the action that lost a key, this moves the new key itself when it was given to the
    // second place of an action whose first is empty.
    juntarTeclas(c);
    return cambio;
}

// With a single place per action there is nothing to swap: the previous holder is left with
// SIN_BOTON and this action's old button is simply overwritten.
Cambio asignarBoton(Controles& c, Accion a, int boton) {
    if (botonDe(boton) == nullptr) return {};
    Cambio cambio{true, std::nullopt};
    for (int i = 0; i < NUM_ACCIONES; ++i)
        if (i != static_cast<int>(a) && c.acciones[i].boton == boton) {
            c.acciones[i].boton = SIN_BOTON;
            cambio.quitadaA = static_cast<Accion>(i);
        }
    c.de(a).boton = boton;
    return cambio;
}

std::string codificarControles(const Controles& c) {
    // A freshly built table is the measure of what is a default, so an untouched table gives an
    // empty text.
    const Controles porDefecto;
    std::string texto;
    for (int i = 0; i < NUM_ACCIONES; ++i) {
        const Asignacion& a = c.acciones[i];
        const Asignacion& d = porDefecto.acciones[i];
        const std::string accion = CLAVES_ACCIONES[i];
        // One differing place writes both keys, since reading a line replaces the two together.
        // Salto with {32, 87} gives "teclas.salto espacio w".
        if (a.teclas[0] != d.teclas[0] || a.teclas[1] != d.teclas[1]) {
            std::string teclas;
            for (int t : a.teclas)
                if (const TeclaConocida* k = teclaDe(t))
                    teclas += (teclas.empty() ? "" : " ") + k->clave;
            texto += std::string(PREFIJO_TECLAS) + accion + " " +
                     (teclas.empty() ? NINGUNA : teclas) + "\n";
        }
        if (a.boton != d.boton) {
            const BotonConocido* b = botonDe(a.boton);
            texto += std::string(PREFIJO_MANDO) + accion + " " + (b ? b->clave : NINGUNO) + "\n";
        }
    }
    return texto;
}

// Nothing is written to `c` until the whole value has been accepted, so a line that throws leaves
// the action as it was. Clashes between actions are not looked for here: "teclas.salto e" is only
// valid together with a later line that moves Disparo off E, so defectoControles must run after
// the last line.
bool leerLineaControles(Controles& c, std::string_view clave, std::string_view valor) {
    const bool teclas = clave.starts_with(PREFIJO_TECLAS);
    if (!teclas && !clave.starts_with(PREFIJO_MANDO)) return false;
    const std::optional<Accion> accion =
        accionPorClave(clave.substr((teclas ? PREFIJO_TECLAS : PREFIJO_MANDO).size()));
    if (!accion) return false; // an action this game does not have
    const std::vector<std::string_view> v = palabras(valor);
    Asignacion& a = c.de(*accion);
    if (!teclas) {
        if (v.size() != 1) throw std::invalid_argument("se espera un bot\u00f3n del mando");
        if (v[0] == NINGUNO) {
            a.boton = SIN_BOTON;
            return true;
        }
        const BotonConocido* b = botonPorClave(v[0]);
        if (!b) throw std::invalid_argument("bot\u00f3n del mando desconocido " + citar(v[0]));
        a.boton = b->codigo;
        return true;
    }
    if (v.empty() || v.size() > TECLAS_POR_ACCION)
        throw std::invalid_argument("se esperan una o dos teclas");
    int nuevas[TECLAS_POR_ACCION] = {SIN_TECLA, SIN_TECLA};
    // "ninguna" counts only when it stands alone. Beside another word it is looked up as a key and
    // refused as unknown.
    if (!(v.size() == 1 && v[0] == NINGUNA)) {
        for (std::size_t k = 0; k < v.size(); ++k) {
            const TeclaConocida* t = teclaPorClave(v[k]);
            if (!t) throw std::invalid_argument("tecla desconocida " + citar(v[k]));
            // Refuses both ways at once: ESC anywhere but the pause's first place, and any other
            // key in that place. "teclas.pausa escape p" passes, "teclas.salto escape" and
            // "teclas.pausa p" do not.
            if ((t->codigo == TECLA_ESCAPE) != teclaFija(*accion, static_cast<int>(k)))
                throw std::invalid_argument(*accion == Accion::Pausa
                                                ? "la pausa empieza por escape"
                                                : "escape es solo de la pausa");
            nuevas[k] = t->codigo;
        }
    }
    // Catches "teclas.pausa ninguna", which skips the loop above and would leave the menus without
    // ESC.
    if (*accion == Accion::Pausa && nuevas[0] != TECLA_ESCAPE)
        throw std::invalid_argument("la pausa empieza por escape");
    a.teclas[0] = nuevas[0];
    a.teclas[1] = nuevas[1];
    return true;
}

// Compares every action with every other and also with itself, and reports the first clash found.
// Empty places and missing buttons are passed over, since several actions may have none.
std::string defectoControles(const Controles& c) {
    for (int i = 0; i < NUM_ACCIONES; ++i)
        for (int j = 0; j < NUM_ACCIONES; ++j) {
            const Asignacion& a = c.acciones[i];
            const Asignacion& b = c.acciones[j];
            for (int k = 0; k < TECLAS_POR_ACCION; ++k)
                for (int l = 0; l < TECLAS_POR_ACCION; ++l)
                    if (a.teclas[k] != SIN_TECLA && a.teclas[k] == b.teclas[l] &&
                        (i != j || k != l))
                        return "la tecla " + citar(nombreTecla(a.teclas[k])) +
                               " es de dos acciones";
            if (i != j && a.boton != SIN_BOTON && a.boton == b.boton)
                return "el bot\u00f3n " + citar(nombreBoton(a.boton)) + " es de dos acciones";
        }
    return "";
}
