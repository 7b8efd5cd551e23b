// The editor's drawing. The level and the solver's route over it are drawn in level units
// through a camera; the bars, texts and the question in window pixels. Drawn texts are ASCII:
// raylib's default font has nothing else.
#include "dibujo.h"

#include <algorithm>
#include <filesystem>

#include "editor.h"
#include "gameplay/camara.h"
#include "gameplay/mundo.h"

namespace {
constexpr Color COLOR_VENTANA = {32, 36, 44, 255};
constexpr Color COLOR_BARRA = {20, 22, 28, 255};
constexpr Color COLOR_BARRA_AVISO = {120, 30, 30, 255};
constexpr Color COLOR_CUADRICULA = {255, 255, 255, 28};
constexpr Color COLOR_BORDE_PAGINA = {255, 161, 0, 255};
constexpr Color COLOR_LIMITE_SUELO = {230, 41, 55, 200};
constexpr Color COLOR_FANTASMA = {255, 255, 255, 90};
constexpr Color COLOR_SALIDA = {255, 255, 255, 170};
constexpr Color COLOR_VELO = {0, 0, 0, 150};
constexpr Color COLOR_RUTA = {255, 255, 255, 210};

constexpr float ESCALA_FONDO = 2.0f; // the game draws its 960 x 540 background doubled
constexpr float Y_SUELO_DIBUJADO = LIMITE_SUELO + 100.0f; // the ground's top: a player's feet
constexpr int TAMANO_ROTULO = 28;
constexpr int X_ROTULO_SUELO = 160;
constexpr int TAMANO_AYUDA = 16, TAMANO_AYUDA_MINIMO = 10;
constexpr int TAMANO_ESTADO = 18;
constexpr int TAMANO_PREGUNTA = 30;
// The route: a dot on the player's centre every fourth frame (a fifteenth of a second of play,
// some 35 units of walking) and one where it reaches the flag.
constexpr std::size_t FOTOGRAMAS_ENTRE_PUNTOS = 4;
constexpr float RADIO_PUNTO_RUTA = 6.0f;

constexpr const char* AYUDA =
    "Clic: plataforma   Arrastrar: mover   Clic der.: borrar   Mayus+clic: bandera   "
    "G: cuadricula   A/D, flechas, rueda, RePag/AvPag   Ctrl+Z/Ctrl+Y   Ctrl+S: guardar   "
    "F5: probar   Ctrl+RePag/AvPag: nivel   Ctrl+N: nivel nuevo   F6: jugar paquete   Esc: salir";

const char* textoAlcance(Alcance a) {
    switch (a) {
    case Alcance::Calculando:
        return "buscando camino...";
    case Alcance::Alcanzable:
        return "se llega a la bandera";
    case Alcance::Inalcanzable:
        return "SIN CAMINO A LA BANDERA";
    case Alcance::SinRespuesta:
        return "ningun camino hallado (limite de busqueda)";
    case Alcance::Desconocido:
        break;
    }
    return "camino sin comprobar";
}

void dibujarPagina(const Juego& juego, int pagina) {
    const float x0 = static_cast<float>(pagina - 1) * ANCHO_REFERENCIA;
    const int xi = static_cast<int>(x0);
    DrawRectangle(xi, 0, static_cast<int>(ANCHO_REFERENCIA), static_cast<int>(ALTO_REFERENCIA),
                  SKYBLUE);
    DrawTextureEx(juego.texturaFondo, {x0, 0}, 0, ESCALA_FONDO, RAYWHITE);
    const int ySuelo = static_cast<int>(Y_SUELO_DIBUJADO);
    DrawRectangle(xi, ySuelo, ANCHO_FRANJA_SUELO, ALTO_FRANJA_SUELO, GREEN);
    DrawTexture(juego.texturaSuelo, xi, ySuelo, RAYWHITE);
}

void dibujarCuadricula(float desde, float hasta) {
    const float inicio = static_cast<float>(static_cast<int>(desde / 100.0f)) * 100.0f;
    for (float x = inicio; x <= hasta; x += PASO_CUADRICULA * 5)
        DrawLineEx({x, 0}, {x, ALTO_REFERENCIA}, 1.0f, COLOR_CUADRICULA);
    for (float y = 0; y <= ALTO_REFERENCIA; y += PASO_CUADRICULA * 5)
        DrawLineEx({desde, y}, {hasta, y}, 1.0f, COLOR_CUADRICULA);
}

void dibujarMarcas(float desde, float hasta, int primera, int ultima) {
    DrawLineEx({desde, LIMITE_SUELO}, {hasta, LIMITE_SUELO}, 3.0f, COLOR_LIMITE_SUELO);
    // Right of the start's label, which sits over the same line on page 1.
    DrawText("limite del suelo y 900", static_cast<int>(desde) + X_ROTULO_SUELO,
             static_cast<int>(LIMITE_SUELO) - TAMANO_ROTULO - 4, TAMANO_ROTULO, COLOR_LIMITE_SUELO);
    for (int p = primera; p <= ultima + 1; ++p) {
        const float x = static_cast<float>(p - 1) * ANCHO_REFERENCIA;
        DrawLineEx({x, 0}, {x, ALTO_REFERENCIA}, 6.0f, COLOR_BORDE_PAGINA);
        if (p <= ultima)
            DrawText(("Pagina " + std::to_string(p)).c_str(), static_cast<int>(x) + 14, 12,
                     TAMANO_ROTULO, COLOR_BORDE_PAGINA);
    }
}

void dibujarNivel(const Editor& editor) {
    const Juego& juego = *editor.juego;
    const Plano& plano = editor.plano;
    DrawTextureEx(juego.texturasJugador[0], aVector(SALIDA_JUGADOR), 0, 1.0f, COLOR_SALIDA);
    DrawText("Salida", 0, static_cast<int>(SALIDA_JUGADOR.y) - TAMANO_ROTULO - 4, TAMANO_ROTULO,
             RAYWHITE);
    for (const Vector2& p : plano.plataformas)
        DrawTextureEx(juego.texturaPlataforma, p, 0, 1.0f, WHITE);
    DrawTextureEx(juego.texturaBandera, plano.bandera, 0, 1.0f, WHITE);

    const int indice =
        editor.arrastre.indice >= 0 ? editor.arrastre.indice : plataformaEn(plano, editor.cursor);
    if (indice >= 0) {
        const Vector2 p = plano.plataformas[static_cast<std::size_t>(indice)];
        DrawRectangleLinesEx({p.x, p.y, ANCHO_PLATAFORMA, ALTO_PLATAFORMA}, 4.0f, YELLOW);
    } else {
        // Where a click would put the next platform.
        const Vector2 p = ajustar(editor.cursor, editor.cuadricula);
        DrawRectangleLinesEx({p.x, p.y, ANCHO_PLATAFORMA, ALTO_PLATAFORMA}, 2.0f, COLOR_FANTASMA);
    }
}

// The solver's route as a dotted path, the dots on the pages in view only.
void dibujarRuta(const std::vector<Vector2>& ruta, float desde, float hasta) {
    auto punto = [&](Vector2 esquina) {
        const Vector2 centro = {esquina.x + ANCHO_JUGADOR / 2, esquina.y + ALTO_JUGADOR / 2};
        if (centro.x + RADIO_PUNTO_RUTA >= desde && centro.x - RADIO_PUNTO_RUTA <= hasta)
            DrawCircleV(centro, RADIO_PUNTO_RUTA, COLOR_RUTA);
    };
    for (std::size_t i = 0; i < ruta.size(); i += FOTOGRAMAS_ENTRE_PUNTOS)
        punto(ruta[i]);
    if (!ruta.empty() && (ruta.size() - 1) % FOTOGRAMAS_ENTRE_PUNTOS != 0) punto(ruta.back());
}

// The page area is exact: whatever the camera put beside it is covered.
void taparBordes(const Vista& v) {
    const int ancho = static_cast<int>(v.ancho), alto = static_cast<int>(v.alto);
    const int izquierda = static_cast<int>(v.origenX);
    const int derecha = static_cast<int>(v.origenX + ANCHO_REFERENCIA * v.escala);
    const int arriba = static_cast<int>(v.origenY);
    const int abajo = static_cast<int>(v.origenY + ALTO_REFERENCIA * v.escala);
    DrawRectangle(0, 0, ancho, arriba, COLOR_VENTANA);
    DrawRectangle(0, abajo, ancho, alto - abajo, COLOR_VENTANA);
    DrawRectangle(0, 0, izquierda, alto, COLOR_VENTANA);
    DrawRectangle(derecha, 0, ancho - derecha, alto, COLOR_VENTANA);
}

void dibujarBarras(const Editor& editor) {
    const Vista& v = editor.vista;
    const int ancho = static_cast<int>(v.ancho), alto = static_cast<int>(v.alto);
    DrawRectangle(0, 0, ancho, static_cast<int>(ALTO_BARRA_AYUDA), COLOR_BARRA);
    int tamano = TAMANO_AYUDA;
    while (tamano > TAMANO_AYUDA_MINIMO && MeasureText(AYUDA, tamano) > ancho - 16)
        --tamano;
    DrawText(AYUDA, 8, (static_cast<int>(ALTO_BARRA_AYUDA) - tamano) / 2, tamano, LIGHTGRAY);

    const int yEstado = alto - static_cast<int>(ALTO_BARRA_ESTADO);
    const Alcance alcance = editor.verificador.estado();
    const bool aviso = alcance == Alcance::Inalcanzable || alcance == Alcance::SinRespuesta;
    DrawRectangle(0, yEstado, ancho, static_cast<int>(ALTO_BARRA_ESTADO),
                  aviso ? COLOR_BARRA_AVISO : COLOR_BARRA);
    DrawText(lineaEstado(editor).c_str(), 8, yEstado + 5, TAMANO_ESTADO, RAYWHITE);

    if (!editor.mensaje.empty()) {
        const int anchoMensaje = MeasureText(editor.mensaje.c_str(), TAMANO_ESTADO) + 16;
        const int yMensaje = yEstado - static_cast<int>(ALTO_BARRA_ESTADO);
        DrawRectangle(0, yMensaje, anchoMensaje, static_cast<int>(ALTO_BARRA_ESTADO), COLOR_VELO);
        DrawText(editor.mensaje.c_str(), 8, yMensaje + 5, TAMANO_ESTADO,
                 editor.mensajeError ? ORANGE : GREEN);
    }
}

void dibujarPregunta(const Vista& v) {
    const int ancho = static_cast<int>(v.ancho), alto = static_cast<int>(v.alto);
    DrawRectangle(0, 0, ancho, alto, COLOR_VELO);
    const int anchoTexto = MeasureText(TEXTO_PREGUNTA_SALIDA, TAMANO_PREGUNTA);
    const int x = (ancho - anchoTexto) / 2, y = (alto - TAMANO_PREGUNTA) / 2;
    DrawRectangle(x - 30, y - 30, anchoTexto + 60, TAMANO_PREGUNTA + 60, COLOR_BARRA);
    DrawText(TEXTO_PREGUNTA_SALIDA, x, y, TAMANO_PREGUNTA, RAYWHITE);
}
} // namespace

std::string lineaEstado(const Editor& editor) {
    const int pagina = paginaActual(editor.desplazamiento);
    const int paginas = std::max(pagina, paginasUsadas(editor.plano));
    std::string linea = std::filesystem::path(editor.ruta).filename().string();
    linea += sinGuardar(editor) ? " *" : "";
    if (!editor.paquete.empty())
        linea += "   nivel " + std::to_string(editor.nivelPaquete + 1) + " de " +
                 std::to_string(editor.nivelesPaquete);
    linea += "   pagina " + std::to_string(pagina) + " de " + std::to_string(paginas);
    linea += "   cursor " + std::to_string(static_cast<int>(editor.cursor.x)) + ", " +
             std::to_string(static_cast<int>(editor.cursor.y));
    const std::size_t cuantas = editor.plano.plataformas.size();
    linea += "   " + std::to_string(cuantas) + (cuantas == 1 ? " plataforma" : " plataformas");
    linea += sinGuardar(editor) ? "   sin guardar" : "   guardado";
    linea += editor.cuadricula ? "   cuadricula 10" : "   sin cuadricula";
    linea += std::string("   ") + textoAlcance(editor.verificador.estado());
    return linea;
}

void dibujarEditor(Editor& editor) {
    const Vista& v = editor.vista;
    const float desde = editor.desplazamiento, hasta = desde + ANCHO_REFERENCIA;
    const int primera = std::max(1, paginaDe(desde)), ultima = std::max(1, paginaDe(hasta));
    BeginDrawing();
    ClearBackground(COLOR_VENTANA);
    BeginMode2D(camaraEditor(v, desde));
    for (int p = primera; p <= ultima; ++p)
        dibujarPagina(*editor.juego, p);
    if (editor.cuadricula) dibujarCuadricula(desde, hasta);
    dibujarMarcas(desde, hasta, primera, ultima);
    dibujarNivel(editor);
    dibujarRuta(editor.verificador.ruta(), desde, hasta);
    EndMode2D();
    taparBordes(v);
    dibujarBarras(editor);
    if (editor.preguntandoSalida) dibujarPregunta(v);
    EndDrawing();
}
