// The editor's controls. Mouse positions become level units through the view; clicks on the bars
// around the page do nothing.
#include "entrada.h"

#include <string>

#include "edicion.h"
#include "gameplay/camara.h"
#include "juego_externo.h"
#include "juego_prueba.h"
#include "paquete.h"
#include "publicacion.h"

namespace {
// Each frame atenderEntrada gives the input to the first mode that claims it: the name field, then
// the quit question, then the quit keys. Otherwise the commands run first, then scrolling, then
// the mouse, so the pointer's level position is worked out from this frame's scroll. Commands that
// swap, save or leave the level finish a drag first, making the moved platform an ordinary
// recorded change.
bool algunaPulsada(std::initializer_list<int> teclas) {
    for (int t : teclas)
        if (IsKeyDown(t)) return true;
    return false;
}

// One character as UTF-8 bytes.
std::string utf8(int c) {
    std::string b;
    if (c < 0x80) {
        b += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes the high bits and each following byte six more: 0xE9 (é) gives 0xC3
        // 0xA9.
        b += static_cast<char>(0xC0 | (c >> 6));
        b += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        b += static_cast<char>(0xE0 | (c >> 12));
        b += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        b += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        b += static_cast<char>(0xF0 | (c >> 18));
        b += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        b += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        b += static_cast<char>(0x80 | (c & 0x3F));
    }
    return b;
}

// The name field takes every key while it is open: characters are typed, BACKSPACE takes the
// last one back, ENTER writes the name, ESC leaves it as it was.
void atenderNombre(Editor& editor, bool cierre) {
    // The same field names the pack (F2) or, the first time F7 publishes there, the author.
    const auto terminar = [&](bool guardar) {
        if (editor.publicacion.nombrandoJugador)
            terminarNombreJugador(editor, guardar);
        else
            terminarNombre(editor, guardar);
    };
    if (cierre) {
        // The field closes before the quit question opens, because atenderEntrada looks at the
        // field first and would keep the question's keys from it.
        terminar(false);
        pedirSalida(editor);
        return;
    }
    if (IsKeyPressed(KEY_ESCAPE)) {
        terminar(false);
        return;
    }
    if (IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER)) {
        terminar(true);
        return;
    }
    std::string& texto = editor.nombreEscrito;
    // The empty check also keeps size() - 1 below from wrapping round.
    if (!texto.empty() && (IsKeyPressed(KEY_BACKSPACE) || IsKeyPressedRepeat(KEY_BACKSPACE))) {
        // Back over the UTF-8 continuation bytes to the character's first.
        std::size_t fin = texto.size() - 1;
        // For "né" (6E C3 A9) it steps from A9 back to C3 and erases from there, leaving "n".
        while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80)
            --fin;
        texto.erase(fin);
    }
    // Several characters can arrive in one frame; the queue is read until it gives 0.
    for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) {
        if (c < 0x20 || c == 0x7F || c > 0x10FFFF) continue;
        const std::string caracter = utf8(c);
        // Tested against the text so far, so a character that doesn't fit is dropped alone and the
        // next still gets its chance.
        if (cabeEnElNombre(texto, caracter)) texto += caracter;
    }
}

// The quit question takes every key while it is shown: S quits, N or ESC goes back.
void atenderPregunta(Editor& editor) {
    if (IsKeyPressed(KEY_S)) {
        editor.salir = true;
    } else if (IsKeyPressed(KEY_N) || IsKeyPressed(KEY_ESCAPE)) {
        editor.preguntandoSalida = false;
    }
}

void atenderOrdenes(Editor& editor, bool control, bool mayusculas) {
    if (control) {
        if (IsKeyPressed(KEY_Z)) {
            // deshacer and rehacer refuse during a drag. Dropping first makes the move the newest
            // step, which Ctrl+Z then takes straight back; if the platform moved, the drop has
            // also emptied redo.
            if (editor.arrastre.indice >= 0) soltarArrastre(editor);
            mayusculas ? rehacer(editor) : deshacer(editor);
        } else if (IsKeyPressed(KEY_Y)) {
            if (editor.arrastre.indice >= 0) soltarArrastre(editor);
            rehacer(editor);
        } else if (IsKeyPressed(KEY_S)) {
            // No drop needed here: guardar does it itself.
            guardar(editor);
        } else if (IsKeyPressed(KEY_PAGE_UP) || IsKeyPressed(KEY_PAGE_DOWN)) {
            if (editor.arrastre.indice >= 0) soltarArrastre(editor);
            cambiarNivel(editor, IsKeyPressed(KEY_PAGE_UP) ? -1 : 1);
        } else if (IsKeyPressed(KEY_N)) {
            if (editor.arrastre.indice >= 0) soltarArrastre(editor);
            anadirNivel(editor);
        }
        // With Ctrl held, none of the plain keys below act.
        return;
    }
    if (IsKeyPressed(KEY_G)) editor.cuadricula = !editor.cuadricula;
    if (IsKeyPressed(KEY_F2)) {
        if (editor.arrastre.indice >= 0) soltarArrastre(editor);
        empezarNombre(editor);
    } else if (IsKeyPressed(KEY_F5)) {
        // empezarPrueba simply forgets a drag, so without this drop the move would stay in the
        // level with no undo step.
        if (editor.arrastre.indice >= 0) soltarArrastre(editor);
        empezarPrueba(editor);
    } else if (IsKeyPressed(KEY_F6)) {
        if (editor.arrastre.indice >= 0) soltarArrastre(editor);
        jugarEnElJuego(editor);
    } else if (IsKeyPressed(KEY_F7)) {
        if (editor.arrastre.indice >= 0) soltarArrastre(editor);
        empezarPublicacion(editor);
    }
}

void desplazar(Editor& editor, bool control) {
    float d = editor.desplazamiento;
    if (!control) {
        // Scaled by the frame's time, so speed doesn't depend on the frame rate: at 60 frames a
        // second, 25 units a frame.
        const float paso = VELOCIDAD_DESPLAZAMIENTO * GetFrameTime();
        if (algunaPulsada({KEY_A, KEY_LEFT})) d -= paso;
        if (algunaPulsada({KEY_D, KEY_RIGHT})) d += paso;
    }
    d -= GetMouseWheelMove() * PASO_RUEDA;
    // Taken after the keys and wheel have moved the view. With pagina at 3, PAGE UP goes to one
    // page width and PAGE DOWN to three; a target outside the level is left to
    // limitarDesplazamiento.
    const int pagina = paginaActual(d);
    // With Ctrl the same keys move between the pack's levels instead.
    if (!control && IsKeyPressed(KEY_PAGE_UP))
        d = static_cast<float>(pagina - 2) * ANCHO_REFERENCIA;
    if (!control && IsKeyPressed(KEY_PAGE_DOWN)) d = static_cast<float>(pagina) * ANCHO_REFERENCIA;
    editor.desplazamiento = limitarDesplazamiento(editor.plano, d);
}

void atenderRaton(Editor& editor, bool mayusculas) {
    const Vector2 raton = GetMousePosition();
    editor.cursor = aNivel(editor.vista, editor.desplazamiento, raton);
    // Comes before the page check, so a drag goes on over the bars. It ends on the first frame the
    // button is found up, wherever the pointer is.
    if (editor.arrastre.indice >= 0) {
        if (IsMouseButtonDown(MOUSE_BUTTON_LEFT))
            seguirArrastre(editor, editor.cursor);
        else
            soltarArrastre(editor);
        return;
    }
    if (!sobrePagina(editor.vista, raton)) return;
    const int debajo = plataformaEn(editor.plano, editor.cursor);
    if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        // Shift is looked at first, so the flag can be placed even where a platform lies under the
        // pointer.
        if (mayusculas)
            ponerBandera(editor, editor.cursor);
        else if (debajo >= 0)
            empezarArrastre(editor, debajo, editor.cursor);
        else
            colocarPlataforma(editor, editor.cursor);
    } else if (IsMouseButtonPressed(MOUSE_BUTTON_RIGHT) && debajo >= 0) {
        borrarPlataforma(editor, debajo);
    }
}
} // namespace

void pedirSalida(Editor& editor) {
    if (sinGuardar(editor))
        editor.preguntandoSalida = true;
    else
        editor.salir = true;
}

void atenderEntrada(Editor& editor) {
    const bool cierre = WindowShouldClose(); // the window's close button, once per request
    if (editor.nombrando) {
        atenderNombre(editor, cierre);
        return;
    }
    if (editor.preguntandoSalida) {
        atenderPregunta(editor);
        return;
    }
    const bool control = algunaPulsada({KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL});
    const bool mayusculas = algunaPulsada({KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT});
    if (cierre || IsKeyPressed(KEY_ESCAPE) || (control && IsKeyPressed(KEY_Q))) {
        // Dropped now because the question may hold the next frames, and after an N the move
        // should already be in the history.
        if (editor.arrastre.indice >= 0) soltarArrastre(editor);
        pedirSalida(editor);
        return;
    }
    atenderOrdenes(editor, control, mayusculas);
    // A command may just have started the test play or opened the name field; the same frame must
    // not also scroll or edit the level.
    if (editor.probando || editor.nombrando) return;
    desplazar(editor, control);
    atenderRaton(editor, mayusculas);
}
