// The level select: a press on an open level asks for it at once; locked levels only log the press.
// Each square says what it is without its colour: an open level its number, a locked one a
// padlock, the fifth an arrow back. With the clock on, each open level's best and par show
// under its square, and for a pack from an exchange that exchange's record once it has come.
#include "menus/seleccion_nivel.h"

#include <string>

#include "base/cierre.h"
#include "base/juego.h"
#include "data/progreso.h"
#include "nucleo/tiempo.h"
#include "menus/puntero.h"

namespace {
constexpr float VOLUMEN_SELECCION = 0.3f;
// A pack's name, from its nombre.txt, centred over the squares.
constexpr float TAMANO_NOMBRE = 80.0f;
constexpr float ESPACIADO_NOMBRE = 8.0f;
constexpr float Y_NOMBRE = 330.0f;
constexpr int BOTON_VOLVER = NUM_NIVELES; // the fifth button goes back to the title

// Kept in Latin-1, as raylib's log receives them: the accent is the single byte 0xF3.
constexpr const char* TEXTOS_REGISTRO[NUM_BOTONES_NIVEL] = {
    "Bot\xF3n 1 presionado", "Bot\xF3n 2 presionado", "Bot\xF3n 3 presionado",
    "Bot\xF3n 4 presionado", "Bot\xF3n 5 presionado",
};

void dibujarNombre(const Juego& juego) {
    const char* nombre = juego.paquete.nombre.c_str();
    const Vector2 m =
        MeasureTextEx(juego.recursos.fuenteTitulo, nombre, TAMANO_NOMBRE, ESPACIADO_NOMBRE);
    const Rectangle& primero = juego.menus.botonesNivel[0];
    const Rectangle& ultimo = juego.menus.botonesNivel[NUM_BOTONES_NIVEL - 1];
    const float centro = (primero.x + ultimo.x + ultimo.width) * 0.5f;
    DrawTextEx(juego.recursos.fuenteTitulo, nombre, {centro - m.x * 0.5f, Y_NOMBRE}, TAMANO_NOMBRE,
               ESPACIADO_NOMBRE, BLACK);
}

// With the clock on: under each open square its best, its par and the exchange's record, and the
// last run's line.
constexpr int TAMANO_TIEMPO = 20;
constexpr int BAJADA_TIEMPO = 15; // below the square
constexpr int ENTRE_LINEAS = 26;
constexpr int TAMANO_LINEA_META = 40;
constexpr int Y_LINEA_META = 760;

std::string textoPar(int fotogramas) {
    if (fotogramas == PAR_PENDIENTE) return "par ...";
    return fotogramas == SIN_PAR ? "sin par"
                                 : "par " + textoTiempo(tiempoFotogramasResolutor(fotogramas));
}

void dibujarCentrado(const std::string& texto, float centro, int y, int tamano) {
    const int ancho = MeasureText(texto.c_str(), tamano);
    DrawText(texto.c_str(), static_cast<int>(centro) - ancho / 2, y, tamano, BLACK);
}

void dibujarTiempos(const Juego& juego) {
    for (int k = 0; k < NUM_NIVELES; ++k) {
        if (!juego.progreso.abiertos[k]) continue;
        const Rectangle& r = juego.menus.botonesNivel[k];
        const float centro = r.x + r.width * 0.5f;
        const int y = static_cast<int>(r.y + r.height) + BAJADA_TIEMPO;
        const MarcaNivel* mejor =
            marcaVigente(juego.tiempos.mejores, k + 1, juego.tiempos.sumasNiveles[k]);
        dibujarCentrado(mejor ? "mejor " + textoTiempo(mejor->segundos) : "sin tiempo", centro, y,
                        TAMANO_TIEMPO);
        dibujarCentrado(textoPar(juego.tiempos.pares[k]), centro, y + ENTRE_LINEAS, TAMANO_TIEMPO);
        if (const auto& record = juego.intercambio.records[k])
            dibujarCentrado("marca " + textoTiempo(*record), centro, y + 2 * ENTRE_LINEAS,
                            TAMANO_TIEMPO);
    }
    if (!juego.tiempos.lineaMeta.empty()) {
        const Rectangle& primero = juego.menus.botonesNivel[0];
        const Rectangle& ultimo = juego.menus.botonesNivel[NUM_BOTONES_NIVEL - 1];
        dibujarCentrado(juego.tiempos.lineaMeta, (primero.x + ultimo.x + ultimo.width) * 0.5f,
                        Y_LINEA_META, TAMANO_LINEA_META);
    }
}

// The marks, in the squares' upper half (the lower half shows the colour alone), drawn as the
// game draws: flat black shapes and the default font.
constexpr int TAMANO_NUMERO = 50;
constexpr int Y_MARCA = 12; // from the square's top

void dibujarNumero(const Rectangle& r, int n) {
    const std::string numero = std::to_string(n);
    const int ancho = MeasureText(numero.c_str(), TAMANO_NUMERO);
    DrawText(numero.c_str(), static_cast<int>(r.x + r.width * 0.5f) - ancho / 2,
             static_cast<int>(r.y) + Y_MARCA, TAMANO_NUMERO, BLACK);
}

// A shackle of three bars over a body with its keyhole in the square's own colour.
void dibujarCandado(const Rectangle& r, Color fondo) {
    const int cx = static_cast<int>(r.x + r.width * 0.5f), y = static_cast<int>(r.y) + Y_MARCA;
    DrawRectangle(cx - 14, y, 28, 6, BLACK);
    DrawRectangle(cx - 14, y, 6, 24, BLACK);
    DrawRectangle(cx + 8, y, 6, 24, BLACK);
    DrawRectangle(cx - 20, y + 22, 40, 30, BLACK);
    DrawRectangle(cx - 3, y + 30, 6, 14, fondo);
}

// An arrow pointing left, in steps as the padlock is: a head of four bars growing from its tip,
// then its shaft.
void dibujarFlecha(const Rectangle& r) {
    const int cx = static_cast<int>(r.x + r.width * 0.5f),
              cy = static_cast<int>(r.y) + Y_MARCA + 25;
    for (int i = 0; i < 4; ++i) {
        const int alto = 8 + 12 * i;
        DrawRectangle(cx - 28 + 6 * i, cy - alto / 2, 6, alto, BLACK);
    }
    DrawRectangle(cx - 4, cy - 8, 32, 16, BLACK);
}
} // namespace

Peticion actualizarSeleccion(Juego& juego) {
    if (juego.escenas.continua) {
        // What followed the last frame: the close request, then the way back it asked for.
        if (cierrePedido(juego)) return {Pedido::Salir};
        if (!juego.escenas.enSeleccionNivel) return {Pedido::Titulo};
    }
    if (!IsSoundPlaying(juego.recursos.sonidoInicio)) {
        PlaySound(juego.recursos.sonidoInicio);
        SetSoundVolume(juego.recursos.sonidoInicio, VOLUMEN_SELECCION);
    }
    if (IsKeyPressed(KEY_P)) return {Pedido::Salir};
    Vector2 centros[NUM_BOTONES_NIVEL];
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k) {
        const Rectangle& r = juego.menus.botonesNivel[k];
        centros[k] = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    enfocarConMando(juego.menus, EscenaMenu::Seleccion, centros);
    Peticion p;
    p.recogerPares = juego.tiempos.reloj;
    p.recogerRecords = juego.tiempos.reloj;
    if (!punteroPulsado(juego.menus)) return p;
    const Vector2 raton = posicionPuntero(juego.menus);
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k) {
        if (!CheckCollisionPointRec(raton, juego.menus.botonesNivel[k])) continue;
        TraceLog(LOG_INFO, TEXTOS_REGISTRO[k]);
        if (k == BOTON_VOLVER) {
            p.pedido = Pedido::CerrarSeleccion;
        } else if (nivelAbierto(juego.progreso, k)) {
            p.pedido = Pedido::CargarNivel;
            p.nivel = k + 1;
            return p;
        }
    }
    return p;
}

void dibujarSeleccion(const Juego& juego) {
    ClearBackground(GOLD);
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k) {
        const Rectangle& r = juego.menus.botonesNivel[k];
        const Color fondo = k == BOTON_VOLVER ? GRAY : juego.progreso.abiertos[k] ? GREEN : RED;
        DrawRectangleRec(r, fondo);
        if (k == BOTON_VOLVER)
            dibujarFlecha(r);
        else if (juego.progreso.abiertos[k])
            dibujarNumero(r, k + 1);
        else
            dibujarCandado(r, fondo);
    }
    if (!juego.paquete.nombre.empty()) dibujarNombre(juego);
    if (juego.tiempos.reloj) dibujarTiempos(juego);
}
