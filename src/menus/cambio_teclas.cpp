// The page that changes keys: a table of the six actions by three places (two keys, one
// gamepad button), the line that says what the last change did, RESTABLECER and VOLVER.
#include "menus/cambio_teclas.h"

#include <optional>
#include <string>
#include <vector>

#include "base/acciones.h"
#include "base/juego.h"
#include "menus/puntero.h"

namespace {
// Lays out, hit-tests and draws the key table, whose cells are numbered row by row so that one int
// gives both action and column. The state kept between frames lives in EstadoMenus:
// casillaEsperando is the cell waiting for input, or -1 for none, and avisoTeclas the message
// line. An update first lets esperar look for the awaited key or button, then handles focus and
// presses. A change is made on a copy of the controls and handed back in a Peticion;
// juego.controles is not written here.
constexpr float ANCHO_PAGINA = 840.0f, ALTO_PAGINA = 480.0f;
constexpr int TAMANO_TEXTO = 20, TAMANO_CASILLA = 16;
constexpr float Y_CABECERAS = 55.0f, Y_FILAS = 85.0f, ENTRE_FILAS = 45.0f, ALTO_CASILLA = 35.0f;
constexpr float X_CASILLAS = 240.0f, ENTRE_CASILLAS = 190.0f;
constexpr int COLUMNAS = TECLAS_POR_ACCION + 1; // the last one the gamepad's
constexpr int COLUMNA_MANDO = TECLAS_POR_ACCION;
constexpr float Y_AVISO = Y_FILAS + ENTRE_FILAS * NUM_ACCIONES + 5.0f;
constexpr Rectangle RESTABLECER = {250.0f, 410.0f, 180.0f, 40.0f};
constexpr Rectangle VOLVER = {470.0f, 410.0f, 120.0f, 40.0f};
constexpr const char* CABECERAS[] = {"ACCI\u00d3N", "TECLA 1", "TECLA 2", "MANDO"};
constexpr std::string_view DEL_MANDO = " del mando";

// The top left corner that centres the page: a 1200 by 800 window gives (180, 160). Update and
// drawing both start from it, so what is pressed matches what is seen.
Vector2 origen(const Juego& juego) {
    return {juego.pantalla.anchoVentana * 0.5f - ANCHO_PAGINA * 0.5f,
            juego.pantalla.altoVentana * 0.5f - ALTO_PAGINA * 0.5f};
}

Rectangle enPagina(Vector2 o, Rectangle r) {
    return {o.x + r.x, o.y + r.y, r.width, r.height};
}

float yFila(Vector2 o, int fila) {
    return o.y + Y_FILAS + ENTRE_FILAS * static_cast<float>(fila);
}

// With three columns, cell 7 is row 2, column 1: its corner lies at (430, 175) from the page's.
// The gamepad column is wider, ending at 620 + 200 = 820, which leaves a margin of 20.
Rectangle rectanguloCasilla(Vector2 o, int casilla) {
    const int columna = casilla % COLUMNAS;
    return {o.x + X_CASILLAS + ENTRE_CASILLAS * static_cast<float>(columna),
            yFila(o, casilla / COLUMNAS), columna == COLUMNA_MANDO ? 200.0f : 180.0f, ALTO_CASILLA};
}

Accion accionDe(int casilla) {
    return static_cast<Accion>(casilla / COLUMNAS);
}

bool fija(int casilla) {
    // The column test comes first, so teclaFija is asked about key columns only; a gamepad cell is
    // never fixed.
    return casilla % COLUMNAS != COLUMNA_MANDO && teclaFija(accionDe(casilla), casilla % COLUMNAS);
}

Vector2 centro(Rectangle r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool encima(const Juego& juego, Rectangle r) {
    return CheckCollisionPointRec(posicionPuntero(juego.menus), r);
}

std::string citar(const std::string& s) {
    return "\u00ab" + s + "\u00bb";
}

std::string avisoEspera(int casilla) {
    const std::string accion = citar(nombreAccion(accionDe(casilla)));
    return casilla % COLUMNAS == COLUMNA_MANDO
               ? "Pulsa el bot\u00f3n del mando para " + accion + " (ESC cancela)"
               : "Pulsa la tecla para " + accion + " (ESC cancela)";
}

// quitadaA names the action that lost the key or button, if one did; the player is then told of
// the loss as well as the gain.
std::string avisoCambio(const std::string& nombre, Accion a, const Cambio& c) {
    const std::string accion = citar(nombreAccion(a));
    if (!c.quitadaA) return citar(nombre) + " es ahora de " + accion;
    return citar(nombre) + " era de " + citar(nombreAccion(*c.quitadaA)) + ": ahora es de " +
           accion;
}

void dejarDeEsperar(EstadoMenus& menus) {
    menus.casillaEsperando = -1;
    menus.avisoTeclas.clear();
}

// The table with one change, asked of the shell.
Peticion pedir(EstadoMenus& menus, const Controles& nuevos) {
    // The request carries a pointer, so the table is first copied into menus, which outlives this
    // call; a pointer to the caller's local nuevos would dangle.
    menus.controlesPedidos = nuevos;
    Peticion p;
    p.controles = &menus.controlesPedidos;
    return p;
}

// The key or button the page waits for, if one came this frame: the change it makes, or
// nothing (also when ESC, or B for a key, cancels the wait).
std::optional<Peticion> esperar(Juego& juego) {
    // Three results: nullopt means nothing came and the caller goes on with the page; an empty
    // Peticion means a cancel that used up the frame; a filled one carries the new table.
    EstadoMenus& menus = juego.menus;
    const int casilla = menus.casillaEsperando;
    const Accion a = accionDe(casilla);
    // Tested before either column's search, so ESC cancels both kinds of wait and is never
    // assigned.
    if (IsKeyPressed(KEY_ESCAPE)) {
        menus.teclaRetenida = KEY_ESCAPE; // its release cancels nothing more
        dejarDeEsperar(menus);
        return Peticion{};
    }
    Controles nuevos = juego.controles;
    if (casilla % COLUMNAS == COLUMNA_MANDO) {
        if (!IsGamepadAvailable(MANDO_JUGADOR)) return std::nullopt;
        for (const BotonConocido& b : botonesConocidos()) {
            if (!IsGamepadButtonPressed(MANDO_JUGADOR, b.codigo)) continue;
            const Cambio c = asignarBoton(nuevos, a, b.codigo);
            menus.casillaEsperando = -1;
            menus.avisoTeclas = avisoCambio(b.nombre, a, c);
            return pedir(menus, nuevos);
        }
        return std::nullopt;
    }
    // Reached only for a key cell: the gamepad branch has already returned, so B does not cancel
    // there.
    if (mandoAtras()) {
        dejarDeEsperar(menus);
        return Peticion{};
    }
    for (const TeclaConocida& t : teclasConocidas()) {
        if (t.codigo == KEY_ESCAPE || !IsKeyPressed(t.codigo)) continue;
        const Cambio c = asignarTecla(nuevos, a, casilla % COLUMNAS, t.codigo);
        menus.casillaEsperando = -1;
        // With the wait over, the pause's own key handling resumes. Holding this key back keeps
        // its release from closing the page when it is also a pause key.
        menus.teclaRetenida = t.codigo;
        menus.avisoTeclas = avisoCambio(t.nombre, a, c);
        return pedir(menus, nuevos);
    }
    return std::nullopt;
}

std::string textoCasilla(const Juego& juego, int casilla) {
    if (casilla == juego.menus.casillaEsperando)
        return casilla % COLUMNAS == COLUMNA_MANDO ? "Pulsa un bot\u00f3n" : "Pulsa una tecla";
    const Asignacion& a = juego.controles.de(accionDe(casilla));
    const int columna = casilla % COLUMNAS;
    if (columna != COLUMNA_MANDO) {
        const TeclaConocida* t = teclaDe(a.teclas[columna]);
        return t ? t->nombre : "-";
    }
    const BotonConocido* b = botonDe(a.boton);
    if (!b) return "-";
    // The column says it is the gamepad's.
    std::string nombre = b->nombre;
    // A name ending in the 10 characters of DEL_MANDO loses them, so "X del mando" is shown as
    // "X"; other names stay whole.
    if (nombre.ends_with(DEL_MANDO)) nombre.resize(nombre.size() - DEL_MANDO.size());
    return nombre;
}

void dibujarBoton(const Juego& juego, Rectangle r, const char* palabra) {
    DrawRectangleRec(r, encima(juego, r) ? GRAY : LIGHTGRAY);
    DrawText(palabra, static_cast<int>(r.x) + 20, static_cast<int>(r.y) + 10, TAMANO_TEXTO, BLACK);
}
} // namespace

void abrirCambioTeclas(EstadoMenus& menus, Accion a) {
    menus.cambiandoTeclas = true;
    // Column 0 of the action's row: action 2 gives cell 6, its first key.
    menus.casillaEsperando = static_cast<int>(a) * COLUMNAS;
    menus.avisoTeclas = avisoEspera(menus.casillaEsperando);
}

Peticion actualizarCambioTeclas(Juego& juego) {
    EstadoMenus& menus = juego.menus;
    const bool esperaMando =
        menus.casillaEsperando >= 0 && menus.casillaEsperando % COLUMNAS == COLUMNA_MANDO;
    // A key taken or a cancel ends the frame here, so the same input cannot also press something
    // on the page. When nothing has come, the pointer below still works during the wait.
    if (menus.casillaEsperando >= 0)
        if (std::optional<Peticion> p = esperar(juego)) return *p;
    const Vector2 o = origen(juego);
    // While a button is waited for, the gamepad is the page's: it moves no focus.
    if (!esperaMando) {
        std::vector<Vector2> botones;
        // Fixed cells are no focus stops. The order is the table row by row, then RESTABLECER and
        // VOLVER.
        for (int c = 0; c < NUM_ACCIONES * COLUMNAS; ++c)
            if (!fija(c)) botones.push_back(centro(rectanguloCasilla(o, c)));
        botones.push_back(centro(enPagina(o, RESTABLECER)));
        botones.push_back(centro(enPagina(o, VOLVER)));
        enfocarConMando(menus, EscenaMenu::CambioTeclas, botones);
    }
    if (!punteroPulsado(menus)) return {};
    for (int c = 0; c < NUM_ACCIONES * COLUMNAS; ++c) {
        if (fija(c) || !encima(juego, rectanguloCasilla(o, c))) continue;
        menus.casillaEsperando = c;
        menus.avisoTeclas = avisoEspera(c);
        return {};
    }
    if (encima(juego, enPagina(o, RESTABLECER))) {
        menus.casillaEsperando = -1;
        menus.avisoTeclas = "Vuelven las teclas de siempre";
        return pedir(menus, Controles{});
    }
    if (encima(juego, enPagina(o, VOLVER))) {
        // Only this page closes: panelTeclasAbierto is left as it was, so the pause goes back to
        // the key list.
        menus.cambiandoTeclas = false;
        dejarDeEsperar(menus);
        return {};
    }
    // A press anywhere else gives up the wait.
    if (menus.casillaEsperando >= 0) dejarDeEsperar(menus);
    return {};
}

void dibujarCambioTeclas(const Juego& juego) {
    const Vector2 o = origen(juego);
    DrawRectangleRec({o.x, o.y, ANCHO_PAGINA, ALTO_PAGINA}, DARKGRAY);
    DrawText("CAMBIAR TECLAS", static_cast<int>(o.x) + 20, static_cast<int>(o.y) + 15, TAMANO_TEXTO,
             WHITE);
    const float xCabeceras[] = {20.0f, X_CASILLAS, X_CASILLAS + ENTRE_CASILLAS,
                                X_CASILLAS + 2 * ENTRE_CASILLAS};
    for (std::size_t i = 0; i < std::size(CABECERAS); ++i)
        DrawText(CABECERAS[i], static_cast<int>(o.x + xCabeceras[i]),
                 static_cast<int>(o.y + Y_CABECERAS), TAMANO_TEXTO, GREEN);
    for (int fila = 0; fila < NUM_ACCIONES; ++fila)
        DrawText(nombreAccion(static_cast<Accion>(fila)), static_cast<int>(o.x) + 20,
                 static_cast<int>(yFila(o, fila)) + 8, TAMANO_TEXTO, WHITE);
    for (int c = 0; c < NUM_ACCIONES * COLUMNAS; ++c) {
        const Rectangle r = rectanguloCasilla(o, c);
        // The order matters: a fixed cell stays gray whatever the pointer does, and the waiting
        // cell stays gold under it. Fixed and hovered cells share GRAY, so the text colour below
        // tells them apart.
        const Color fondo = fija(c)                             ? GRAY
                            : c == juego.menus.casillaEsperando ? GOLD
                            : encima(juego, r)                  ? GRAY
                                                                : LIGHTGRAY;
        DrawRectangleRec(r, fondo);
        DrawText(textoCasilla(juego, c).c_str(), static_cast<int>(r.x) + 10,
                 static_cast<int>(r.y) + 10, TAMANO_CASILLA, fija(c) ? LIGHTGRAY : BLACK);
    }
    if (!juego.menus.avisoTeclas.empty())
        DrawText(juego.menus.avisoTeclas.c_str(), static_cast<int>(o.x) + 20,
                 static_cast<int>(o.y + Y_AVISO), TAMANO_TEXTO, YELLOW);
    dibujarBoton(juego, enPagina(o, RESTABLECER), "RESTABLECER");
    dibujarBoton(juego, enPagina(o, VOLVER), "VOLVER");
}
