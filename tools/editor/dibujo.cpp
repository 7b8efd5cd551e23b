// The editor's drawing. The level and the solver's route over it are drawn in level units
// through a camera; the bars, texts, the question and the name field in window pixels. Every
// text is Spanish in UTF-8, drawn with the game's own sans-serif font loaded with the characters
// it needs (recursos.h); each line is sized to fit the window's width.
#include "dibujo.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <vector>

#include "nucleo/carpeta_paquete.h"
#include "editor.h"
#include "gameplay/camara.h"
#include "gameplay/mundo.h"
#include "nucleo/ruta.h"

namespace {
// Paints one frame of the editor from its current state. The scroll position picks the pages in
// view, which are drawn with the level and the solver's route under a camera; then the drawing
// returns to window pixels, covers what spilled past the page area, and adds the bars and any open
// box. Later layers paint over earlier ones, so the order of the calls matters. Text goes through
// shared helpers that measure it first and shrink it to the width at hand, and the status rows are
// built as plain strings apart from their drawing.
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
// LIMITE_SUELO limits the player's top corner, not the feet, hence the 100 added.
constexpr float Y_SUELO_DIBUJADO = LIMITE_SUELO + 100.0f; // the ground's top: a player's feet
constexpr float TAMANO_ROTULO = 28;
constexpr int X_ROTULO_SUELO = 160;
constexpr float TAMANO_AYUDA = 16, TAMANO_ESTADO = 18, TAMANO_MINIMO = 10;
constexpr float TAMANO_MENSAJE = 14; // a message is cut into rows rather than drawn smaller
constexpr float TAMANO_PREGUNTA = 30;
constexpr float TAMANO_CAMPO = 26, TAMANO_NOTA = 16;
constexpr float ESPACIADO = 1.0f;
constexpr float MARGEN = 8.0f;
// The route: a dot on the player's centre every fourth frame (a fifteenth of a second of play,
// some 35 units of walking) and one where it reaches the flag.
constexpr std::size_t FOTOGRAMAS_ENTRE_PUNTOS = 4;
constexpr float RADIO_PUNTO_RUTA = 6.0f;

// The help bar's two rows, every key the editor takes.
constexpr const char* AYUDA[FILAS_AYUDA] = {
    "Clic: plataforma   Arrastrar: mover   Clic der.: borrar   Mayús+clic: bandera   "
    "G: cuadrícula   A/D, flechas, rueda: desplazar   RePág/AvPág: página",
    "Ctrl+Z/Ctrl+Y: deshacer/rehacer   Ctrl+S: guardar   F5: probar   Ctrl+RePág/AvPág: nivel   "
    "Ctrl+N: nivel nuevo   F2: nombre del paquete   F6: jugar   F7: publicar   Esc: salir",
};

const Font& fuente(const Editor& editor) {
    return editor.juego->recursos.fuenteEmojis;
}

// Measures with the same ESPACIADO that escribir draws with; if the two differed, fitted and
// centred texts would be off.
float anchoTexto(const Font& f, const std::string& texto, float tamano) {
    return MeasureTextEx(f, texto.c_str(), tamano, ESPACIADO).x;
}

void escribir(const Font& f, const std::string& texto, Vector2 donde, float tamano, Color color) {
    DrawTextEx(f, texto.c_str(), donde, tamano, ESPACIADO, color);
}

// The largest size from `mayor` down to `menor` at which every line fits in `ancho`.
float tamanoQueCabe(const Font& f, std::span<const std::string> lineas, float ancho, float mayor,
                    float menor = TAMANO_MINIMO) {
    // Goes down one unit at a time and returns `menor` without measuring it: from 18 to 14 it
    // tries 18, 17, 16 and 15, then settles for 14. A caller with a floor must therefore expect
    // that the text may still be too wide.
    float tamano = mayor;
    auto cabe = [&](float t) {
        for (const std::string& l : lineas)
            if (anchoTexto(f, l, t) > ancho) return false;
        return true;
    };
    while (tamano > menor && !cabe(tamano))
        tamano -= 1.0f;
    return tamano;
}

// A text cut into lines of whole words that fit in `ancho` (a word longer than that alone).
std::vector<std::string> partir(const Font& f, const std::string& texto, float tamano,
                                float ancho) {
    std::vector<std::string> lineas;
    std::string linea;
    std::size_t i = 0;
    while (i < texto.size()) {
        // For the last word find returns npos, which min turns into the end of the text.
        const std::size_t fin = std::min(texto.find(' ', i), texto.size());
        const std::string palabra = texto.substr(i, fin - i);
        // Two spaces in a row give an empty word between them, which keeps the double gap inside a
        // row.
        const std::string junta = linea.empty() ? palabra : linea + " " + palabra;
        // The test for an empty line lets a word wider than `ancho` take a row by itself instead
        // of pushing an empty row before it.
        if (!linea.empty() && anchoTexto(f, junta, tamano) > ancho) {
            lineas.push_back(linea);
            linea = palabra;
        } else {
            linea = junta;
        }
        // Steps over the space; after the last word this passes the end and stops the loop.
        i = fin + 1;
    }
    // An empty text still gives one empty row, so the result always has at least one element.
    if (!linea.empty() || lineas.empty()) lineas.push_back(linea);
    return lineas;
}

const char* textoAlcance(Alcance a) {
    switch (a) {
    case Alcance::Calculando:
        return "buscando camino...";
    case Alcance::Alcanzable:
        return "se llega a la bandera";
    case Alcance::Inalcanzable:
        return "SIN CAMINO A LA BANDERA";
    case Alcance::SinRespuesta:
        return "ningún camino hallado (límite de búsqueda)";
    case Alcance::Desconocido:
        break;
    }
    // Reached by Desconocido. With no default in the switch, a compiler can warn when a new
    // Alcance value is left out.
    return "camino sin comprobar";
}

void dibujarPagina(const Juego& juego, int pagina) {
    // Pages count from 1, so page 1 starts at x = 0 and page 3 at twice ANCHO_REFERENCIA.
    const float x0 = static_cast<float>(pagina - 1) * ANCHO_REFERENCIA;
    const int xi = static_cast<int>(x0);
    DrawRectangle(xi, 0, static_cast<int>(ANCHO_REFERENCIA), static_cast<int>(ALTO_REFERENCIA),
                  SKYBLUE);
    // Painted over the sky rectangle, which shows wherever the texture is transparent or does not
    // reach.
    DrawTextureEx(juego.recursos.texturaFondo, {x0, 0}, 0, ESCALA_FONDO, RAYWHITE);
    const int ySuelo = static_cast<int>(Y_SUELO_DIBUJADO);
    DrawRectangle(xi, ySuelo, ANCHO_FRANJA_SUELO, ALTO_FRANJA_SUELO, GREEN);
    DrawTexture(juego.recursos.texturaSuelo, xi, ySuelo, RAYWHITE);
}

void dibujarCuadricula(float desde, float hasta) {
    // Starts on a multiple of 100 rather than at the view's edge, so the lines stay fixed to the
    // level while it scrolls: from 250 the first is at 200. What falls left of the view is covered
    // later by taparBordes.
    const float inicio = static_cast<float>(static_cast<int>(desde / 100.0f)) * 100.0f;
    for (float x = inicio; x <= hasta; x += PASO_CUADRICULA * 5)
        DrawLineEx({x, 0}, {x, ALTO_REFERENCIA}, 1.0f, COLOR_CUADRICULA);
    for (float y = 0; y <= ALTO_REFERENCIA; y += PASO_CUADRICULA * 5)
        DrawLineEx({desde, y}, {hasta, y}, 1.0f, COLOR_CUADRICULA);
}

void dibujarMarcas(const Font& f, float desde, float hasta, int primera, int ultima) {
    DrawLineEx({desde, LIMITE_SUELO}, {hasta, LIMITE_SUELO}, 3.0f, COLOR_LIMITE_SUELO);
    // Right of the start's label, which sits over the same line on page 1.
    escribir(f, "límite del suelo y 900",
             {desde + X_ROTULO_SUELO, LIMITE_SUELO - TAMANO_ROTULO - 4}, TAMANO_ROTULO,
             COLOR_LIMITE_SUELO);
    // Goes one past the last page to draw its right-hand border too. For pages 1 and 2 that makes
    // three borders but only two labels.
    for (int p = primera; p <= ultima + 1; ++p) {
        const float x = static_cast<float>(p - 1) * ANCHO_REFERENCIA;
        DrawLineEx({x, 0}, {x, ALTO_REFERENCIA}, 6.0f, COLOR_BORDE_PAGINA);
        if (p <= ultima)
            escribir(f, "Página " + std::to_string(p), {x + 14, 12}, TAMANO_ROTULO,
                     COLOR_BORDE_PAGINA);
    }
}

void dibujarNivel(const Editor& editor) {
    const Juego& juego = *editor.juego;
    const Nivel& nivel = editor.plano;
    DrawTextureEx(juego.recursos.texturasJugador[0], aVector(SALIDA_JUGADOR), 0, 1.0f,
                  COLOR_SALIDA);
    escribir(fuente(editor), "Salida", {0, SALIDA_JUGADOR.y - TAMANO_ROTULO - 4}, TAMANO_ROTULO,
             RAYWHITE);
    for (Punto p : nivel.plataformas)
        DrawTextureEx(juego.recursos.texturaPlataforma, aVector(p), 0, 1.0f, WHITE);
    // Drawn after the platforms, so a flag that overlaps one stays visible.
    DrawTextureEx(juego.recursos.texturaBandera, aVector(nivel.bandera), 0, 1.0f, WHITE);

    // The platform being dragged wins over the one under the cursor, so the highlight does not
    // jump to another platform that the drag passes over.
    const int indice =
        editor.arrastre.indice >= 0 ? editor.arrastre.indice : plataformaEn(nivel, editor.cursor);
    if (indice >= 0) {
        // Relies on the index being valid for this same Nivel; a drag index kept after its
        // platform was removed would read past the vector.
        const Punto p = nivel.plataformas[static_cast<std::size_t>(indice)];
        DrawRectangleLinesEx({p.x, p.y, ANCHO_PLATAFORMA, ALTO_PLATAFORMA}, 4.0f, YELLOW);
    } else {
        // Where a click would put the next platform.
        const Vector2 p = ajustar(editor.cursor, editor.cuadricula);
        DrawRectangleLinesEx({p.x, p.y, ANCHO_PLATAFORMA, ALTO_PLATAFORMA}, 2.0f, COLOR_FANTASMA);
    }
}

// The solver's route as a dotted path, the dots on the pages in view only.
void dibujarRuta(const std::vector<Vector2>& ruta, float desde, float hasta) {
    // Route positions are the player's top-left corner, so half its size is added to reach the
    // centre. The radius in the test keeps a dot that is only partly in view.
    auto punto = [&](Vector2 esquina) {
        const Vector2 centro = {esquina.x + ANCHO_JUGADOR / 2, esquina.y + ALTO_JUGADOR / 2};
        if (centro.x + RADIO_PUNTO_RUTA >= desde && centro.x - RADIO_PUNTO_RUTA <= hasta)
            DrawCircleV(centro, RADIO_PUNTO_RUTA, COLOR_RUTA);
    };
    for (std::size_t i = 0; i < ruta.size(); i += FOTOGRAMAS_ENTRE_PUNTOS)
        punto(ruta[i]);
    // Adds the final position when the step of four misses it. A route of 29 frames has 30
    // positions: the loop draws 0, 4, up to 28, and this draws 29. With 61 positions the loop
    // already ends on 60.
    if (!ruta.empty() && (ruta.size() - 1) % FOTOGRAMAS_ENTRE_PUNTOS != 0) punto(ruta.back());
}

// The page area is exact: whatever the camera put beside it is covered.
void taparBordes(const Vista& v) {
    // Works in window pixels, so it must run after EndMode2D. The side strips span the full height
    // and overlap the top and bottom ones, which does not show because COLOR_VENTANA is opaque.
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

// Rows of text in a bar, each at `tamano` from the bar's top, `alto` apart.
void escribirFilas(const Font& f, std::span<const std::string> filas, float y, float alto,
                   float tamano, Color color) {
    // Half of what the text leaves free in its row goes above it: in a row 22 high, text of size
    // 16 starts 3 pixels down.
    for (std::size_t i = 0; i < filas.size(); ++i)
        escribir(f, filas[i], {MARGEN, y + static_cast<float>(i) * alto + (alto - tamano) / 2},
                 tamano, color);
}

void dibujarBarras(const Editor& editor) {
    const Vista& v = editor.vista;
    const Font& f = fuente(editor);
    const int ancho = static_cast<int>(v.ancho);
    const float util = v.ancho - 2 * MARGEN;
    DrawRectangle(0, 0, ancho, static_cast<int>(ALTO_BARRA_AYUDA), COLOR_BARRA);
    const std::array<std::string, FILAS_AYUDA> ayuda = {AYUDA[0], AYUDA[1]};
    // Both rows are measured together, so they share one size and the longer row decides it.
    escribirFilas(f, ayuda, 2, ALTO_FILA_AYUDA, tamanoQueCabe(f, ayuda, util, TAMANO_AYUDA),
                  LIGHTGRAY);

    const float yEstado = v.alto - ALTO_BARRA_ESTADO;
    const Alcance alcance = editor.verificador.estado();
    // An exhausted search and one stopped by its bound both turn the bar red; a search still
    // running or cancelled leaves it in its usual colour.
    const bool aviso = alcance == Alcance::Inalcanzable || alcance == Alcance::SinRespuesta;
    DrawRectangle(0, static_cast<int>(yEstado), ancho, static_cast<int>(ALTO_BARRA_ESTADO),
                  aviso ? COLOR_BARRA_AVISO : COLOR_BARRA);
    const auto estado = lineasEstado(editor);
    escribirFilas(f, estado, yEstado + 3, ALTO_FILA_ESTADO,
                  tamanoQueCabe(f, estado, util, TAMANO_ESTADO), RAYWHITE);

    if (!editor.mensaje.empty()) {
        // As large as fits, down to a size still easy to read; a message longer than that is
        // cut into rows, upwards.
        const std::array<std::string, 1> entero = {editor.mensaje};
        const float tamano = tamanoQueCabe(f, entero, util, TAMANO_ESTADO, TAMANO_MENSAJE);
        // When the whole message fitted at `tamano`, this gives a single row; it only splits once
        // the size has reached TAMANO_MENSAJE and the text is still too wide.
        const auto filas = partir(f, editor.mensaje, tamano, util);
        float anchoMensaje = 0;
        for (const std::string& l : filas)
            anchoMensaje = std::max(anchoMensaje, anchoTexto(f, l, tamano));
        // The 6 extra pixels pair with the offset of 3 used for the rows below, leaving 3 above
        // and 3 under them.
        const float altoMensaje = static_cast<float>(filas.size()) * ALTO_FILA_ESTADO + 6;
        // The box stands on the status bar's top edge, so each further row pushes it upwards over
        // the level.
        const float yMensaje = yEstado - altoMensaje;
        DrawRectangle(0, static_cast<int>(yMensaje), static_cast<int>(anchoMensaje + 2 * MARGEN),
                      static_cast<int>(altoMensaje), COLOR_VELO);
        escribirFilas(f, filas, yMensaje + 3, ALTO_FILA_ESTADO, tamano,
                      editor.mensajeError ? ORANGE : GREEN);
    }
}

// A box over the dimmed window, centred, with its lines one under another.
void dibujarCaja(const Font& f, const Vista& v, std::span<const std::string> lineas,
                 std::span<const float> tamanos, std::span<const Color> colores) {
    // The three spans are read with the same index and no check, so `tamanos` and `colores` need
    // at least as many entries as `lineas`.
    const int ancho = static_cast<int>(v.ancho), alto = static_cast<int>(v.alto);
    DrawRectangle(0, 0, ancho, alto, COLOR_VELO);
    float anchoCaja = 0, altoCaja = 0;
    // The whole box is measured before anything is written, because its background has to go under
    // the text. The factor 1.4 must match the one in the second loop: lines of 16 and 26 take 22.4
    // + 36.4 = 58.8 pixels.
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        anchoCaja = std::max(anchoCaja, anchoTexto(f, lineas[i], tamanos[i]));
        altoCaja += tamanos[i] * 1.4f;
    }
    const float x = (v.ancho - anchoCaja) / 2, y0 = (v.alto - altoCaja) / 2;
    DrawRectangle(static_cast<int>(x - 30), static_cast<int>(y0 - 30),
                  static_cast<int>(anchoCaja + 60), static_cast<int>(altoCaja + 60), COLOR_BARRA);
    float y = y0;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        // Each line is centred by its own width, not aligned to the box's left edge.
        escribir(f, lineas[i], {(v.ancho - anchoTexto(f, lineas[i], tamanos[i])) / 2, y},
                 tamanos[i], colores[i]);
        y += tamanos[i] * 1.4f;
    }
}

void dibujarPregunta(const Font& f, const Vista& v) {
    const std::array<std::string, 1> lineas = {TEXTO_PREGUNTA_SALIDA};
    // The box adds 60 pixels around its text, so fitting the text to 80 less than the window
    // leaves 10 free at each side. At TAMANO_MINIMO the text may still be wider.
    const std::array<float, 1> tamanos = {tamanoQueCabe(f, lineas, v.ancho - 80, TAMANO_PREGUNTA)};
    const std::array<Color, 1> colores = {RAYWHITE};
    dibujarCaja(f, v, lineas, tamanos, colores);
}

// F2's field: the name as typed, a cursor after it, and what the keys do.
void dibujarCampoNombre(const Editor& editor) {
    const Font& f = fuente(editor);
    const Vista& v = editor.vista;
    const std::string escrito = editor.nombreEscrito + "_";
    // size() counts bytes, not letters: in UTF-8 an ñ counts as two, which is why the text says
    // bytes.
    const std::string cuenta = std::to_string(editor.nombreEscrito.size()) + " de " +
                               std::to_string(LARGO_MAXIMO_NOMBRE_PAQUETE) + " bytes";
    // One field serves two names, the pack's and the player's for publishing; this flag changes
    // the title and the key hints.
    const bool jugador = editor.publicacion.nombrandoJugador;
    const std::array<std::string, 4> lineas = {
        jugador ? "Tu nombre en " + editor.publicacion.servidor : TEXTO_TITULO_NOMBRE, escrito,
        cuenta,
        jugador ? "Intro: publicar con ese nombre   Esc: no publicar"
                : "Intro: guardar en nombre.txt   Esc: dejarlo como estaba"};
    const float cabe = v.ancho - 80;
    const std::array<std::string, 1> campo = {escrito};
    // The notes are sized apart from the typed name, so a long name shrinks by itself and leaves
    // them readable.
    const std::array<std::string, 3> notas = {lineas[0], lineas[2], lineas[3]};
    const float tamanoNota = tamanoQueCabe(f, notas, cabe, TAMANO_NOTA);
    // Sizes and colours follow the order of `lineas`: title, name, count, keys. A line added there
    // needs its entry in both arrays.
    const std::array<float, 4> tamanos = {tamanoNota, tamanoQueCabe(f, campo, cabe, TAMANO_CAMPO),
                                          tamanoNota, tamanoNota};
    const std::array<Color, 4> colores = {LIGHTGRAY, RAYWHITE, GRAY, LIGHTGRAY};
    dibujarCaja(f, v, lineas, tamanos, colores);
}
} // namespace

// Builds the two status rows as text without drawing: the file, its pack and whether it is saved
// above; the page, cursor and platform count below.
std::array<std::string, FILAS_ESTADO> lineasEstado(const Editor& editor) {
    std::string arriba = rutaDe(editor.ruta).filename().string();
    arriba += sinGuardar(editor) ? " *" : "";
    if (!editor.paquete.empty()) {
        if (!editor.nombrePaquete.empty()) arriba += "   paquete «" + editor.nombrePaquete + "»";
        // nivelPaquete counts from 0 and is shown from 1: index 2 in a pack of 5 reads "nivel 3 de
        // 5".
        arriba += "   nivel " + std::to_string(editor.nivelPaquete + 1) + " de " +
                  std::to_string(editor.nivelesPaquete);
    }
    // Being on disk is asked first, so a level without a file reads as new whether or not it has
    // changes.
    arriba += !editor.enDisco      ? "   nuevo, sin guardar"
              : sinGuardar(editor) ? "   sin guardar"
                                   : "   guardado";
    arriba += std::string("   ") + textoAlcance(editor.verificador.estado());

    const int pagina = paginaActual(editor.desplazamiento);
    // The total never falls below the page in view: scrolled to page 4 of a level that uses 2, it
    // reads "página 4 de 4".
    const int paginas = std::max(pagina, paginasUsadas(editor.plano));
    std::string abajo = "página " + std::to_string(pagina) + " de " + std::to_string(paginas);
    // The cast drops the fraction, so a cursor at 12.9 is shown as 12.
    abajo += "   cursor " + std::to_string(static_cast<int>(editor.cursor.x)) + ", " +
             std::to_string(static_cast<int>(editor.cursor.y));
    const std::size_t cuantas = editor.plano.plataformas.size();
    abajo += "   " + std::to_string(cuantas) + (cuantas == 1 ? " plataforma" : " plataformas");
    abajo += editor.cuadricula ? "   cuadrícula 10" : "   sin cuadrícula";
    return {arriba, abajo};
}

void dibujarEditor(Editor& editor) {
    const Vista& v = editor.vista;
    const float desde = editor.desplazamiento, hasta = desde + ANCHO_REFERENCIA;
    // A view one page wide can straddle two pages, so both its ends are looked up. The maximum
    // keeps out page numbers below 1.
    const int primera = std::max(1, paginaDe(desde)), ultima = std::max(1, paginaDe(hasta));
    BeginDrawing();
    ClearBackground(COLOR_VENTANA);
    // From here to EndMode2D coordinates are level units; after it they are window pixels.
    BeginMode2D(camaraEditor(v, desde));
    for (int p = primera; p <= ultima; ++p)
        dibujarPagina(*editor.juego, p);
    if (editor.cuadricula) dibujarCuadricula(desde, hasta);
    dibujarMarcas(fuente(editor), desde, hasta, primera, ultima);
    dibujarNivel(editor);
    // After the level, so that the dots are not hidden behind platforms or the flag.
    dibujarRuta(editor.verificador.ruta(), desde, hasta);
    EndMode2D();
    // Must come before the bars: its strips run over the full width and height of the window and
    // would paint over them.
    taparBordes(v);
    dibujarBarras(editor);
    // The boxes come last so that their veil dims everything else, bars included. If both flags
    // were set, the name field would lie over the question.
    if (editor.preguntandoSalida) dibujarPregunta(fuente(editor), v);
    if (editor.nombrando) dibujarCampoNombre(editor);
    EndDrawing();
}
