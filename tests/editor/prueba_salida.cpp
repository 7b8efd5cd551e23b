// Leaving the editor: at once with nothing unsaved; with unsaved changes a question first, from
// ESC, Ctrl+Q or the window's close button alike.
#include <algorithm>

#include "dibujo.h"
#include "editando.h"

namespace falso {
namespace {

class Salida : public Editando {
  protected:
    int preguntas(int fotograma) {
        int n = 0;
        for (const Llamada& l : estado().llamadas)
            if (l.fotograma == fotograma && l.nombre == "DrawTextEx" &&
                l.argumentos.find(TEXTO_PREGUNTA_SALIDA) != std::string::npos)
                ++n;
        return n;
    }
};

enum class Forma { Escape, ControlQ, BotonCerrar };

void pedirSalidaEn(Guion& g, Forma forma, int n) {
    switch (forma) {
    case Forma::Escape:
        g.tecla(KEY_ESCAPE, n, n + 2);
        break;
    case Forma::ControlQ:
        g.tecla(KEY_LEFT_CONTROL, n - 1, n + 2).tecla(KEY_Q, n, n + 1);
        break;
    case Forma::BotonCerrar:
        g.cerrar(n);
        break;
    }
}

TEST_F(Salida, SinCambiosSaleEnSeguida) {
    for (Forma forma : {Forma::Escape, Forma::ControlQ, Forma::BotonCerrar}) {
        reiniciar();
        abrir();
        pedirSalidaEn(guion(), forma, 4);
        estado().limiteFotogramas = 100;
        EXPECT_EQ(terminar(), 0);
        EXPECT_EQ(estado().fotogramas, 4); // frame 4 is where it stops, undrawn
        EXPECT_EQ(contar("CloseWindow"), 1);
        EXPECT_FALSE(existe("nivel.dat")); // nothing is written on the way out
    }
}

TEST_F(Salida, ConCambiosPreguntaYNoVuelveAlEditorHastaResponder) {
    for (Forma forma : {Forma::Escape, Forma::ControlQ, Forma::BotonCerrar}) {
        reiniciar();
        abrir();
        guion().clic(pantalla({1000, 400}), 2);
        pedirSalidaEn(guion(), forma, 5);
        guion().clic(pantalla({300, 300}), 8); // ignored while asking
        guion().tecla(KEY_N, 10, 11);          // no: back to the editor
        pedirSalidaEn(guion(), forma, 15);
        guion().tecla(KEY_S, 20, 21); // yes
        estado().limiteFotogramas = 100;
        EXPECT_EQ(terminar(), 0);
        EXPECT_EQ(preguntas(4), 0);
        EXPECT_EQ(preguntas(5), 1);
        EXPECT_EQ(preguntas(9), 1);
        EXPECT_EQ(preguntas(10), 0);
        EXPECT_EQ(preguntas(16), 1);
        EXPECT_EQ(estado().fotogramas, 20);
        EXPECT_EQ(editor->plano.plataformas.size(), 1u); // the click while asking did nothing
        EXPECT_FALSE(existe("nivel.dat"));               // quitting does not save
    }
}

TEST_F(Salida, EscapeTambienRespondeQueNo) {
    abrir();
    guion().clic(pantalla({1000, 400}), 2);
    guion().cerrar(5);
    guion().tecla(KEY_ESCAPE, 8, 9);
    correrHasta(12);
    EXPECT_FALSE(editor->preguntandoSalida);
    EXPECT_EQ(preguntas(7), 1);
    EXPECT_EQ(preguntas(11), 0);
}

TEST_F(Salida, LaVentanaDelEditor) {
    abrir();
    guion().tecla(KEY_ESCAPE, 3, 4);
    terminar();
    const auto v = textos();
    auto pos = [&](const std::string& t) { return std::find(v.begin(), v.end(), t) - v.begin(); };
    // Opened hidden, sized and placed, then shown.
    const std::string banderas =
        "SetConfigFlags(" + std::to_string(FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIDDEN) + ")";
    const std::string mostrar = "ClearWindowState(" + std::to_string(FLAG_WINDOW_HIDDEN) + ")";
    EXPECT_LT(pos(banderas), pos("InitWindow(1600, 900, Editor de niveles)"));
    EXPECT_LT(pos("InitWindow(1600, 900, Editor de niveles)"), pos("SetWindowSize(1600, 900)"));
    EXPECT_LT(pos("SetWindowPosition(160, 90)"), pos(mostrar));
    EXPECT_LT(pos(mostrar), pos("BeginDrawing"));
    EXPECT_LT(pos("SetExitKey(0)"), static_cast<long>(v.size()));
    EXPECT_EQ(estado().teclaSalida, KEY_NULL); // ESC asks first instead of closing
}

} // namespace
} // namespace falso
