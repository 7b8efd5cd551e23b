// Editing with the mouse and keys, frame by frame: placing, dragging, deleting, the flag, the
// grid, undo and redo of every change, and scrolling.
#include "edicion.h"
#include "editando.h"
#include "entrada.h"

namespace falso {
namespace {

// Adds nothing to Editando: it gives these tests their own suite name while they use its helpers
// to open, script and run the editor.
class Edicion : public Editando {};

// Compares exactly, with no tolerance, so the expected points must be the very values that
// rounding or the grid leaves; `que` labels the failure when a test checks several points.
void esperarPunto(Punto real, Vector2 esperado, const char* que) {
    EXPECT_EQ(real.x, esperado.x) << que;
    EXPECT_EQ(real.y, esperado.y) << que;
}

TEST_F(Edicion, UnClicEnElVacioPoneUnaPlataformaEnLaCuadricula) {
    abrir();
    // With the grid on, both coordinates land on multiples of 10: 503 goes down to 500 and 607 up
    // to 610.
    guion().clic(pantalla({503, 607}), 5);
    guion().tecla(KEY_G, 10, 12).clic(pantalla({1003.4f, 606.6f}), 15);
    // The status line read below comes from the last frames, so the pointer has to be kept in
    // place past the click for the cursor text to match.
    guion().raton(pantalla({1003.4f, 606.6f}), 17, 21); // the pointer stays there
    correrHasta(20);
    ASSERT_EQ(editor->plano.plataformas.size(), 2u);
    esperarPunto(editor->plano.plataformas[0], {500, 610}, "con cuadrícula");
    // Without the grid the point still goes to whole units: 1003.4 becomes 1003 and 606.6 becomes
    // 607, though the cursor text checked below reads 606.
    esperarPunto(editor->plano.plataformas[1], {1003, 607}, "sin cuadrícula");
    EXPECT_FALSE(editor->cuadricula);
    const std::string estadoFinal = ultimoEstado();
    for (const char* trozo : {"nivel.dat *", "página 1 de 2", "cursor 1003, 606", "2 plataformas",
                              "nuevo, sin guardar", "sin cuadrícula"})
        EXPECT_NE(estadoFinal.find(trozo), std::string::npos) << trozo << " en " << estadoFinal;
}

TEST_F(Edicion, LosClicsFueraDeLaPaginaNoPonenNada) {
    abrir();
    // Raw window pixels rather than points passed through pantalla, since they must miss the page:
    // one near the left edge, one near the top and one near the bottom.
    guion().clic({10, 400}, 3).clic({800, 10}, 6).clic({800, 890}, 9);
    correrHasta(12);
    EXPECT_TRUE(editor->plano.plataformas.empty());
}

TEST_F(Edicion, ArrastrarMueveLaPlataformaYSeDeshaceDeUnaVez) {
    escribir("nivel.dat", bytesNivel({{500, 600}, {1000, 400}}, {2880, 900}));
    abrir("nivel.dat");
    // Held on the platform from frame 5 to 14, the pointer moving away in between.
    guion().boton(MOUSE_BUTTON_LEFT, 5, 15);
    // The grab is 20 right of and 10 below the platform's corner, and that offset is kept during
    // the drag: the pointer at {823, 407} puts the corner at {803, 397}, which the grid takes to
    // {800, 400}.
    guion().raton(pantalla({520, 610}), 4, 6);
    guion().raton(pantalla({600, 500}), 6, 10);
    guion().raton(pantalla({823, 407}), 10, 16);
    correrHasta(20);
    esperarPunto(editor->plano.plataformas[0], {800, 400}, "soltada");
    esperarPunto(editor->plano.plataformas[1], {1000, 400}, "la otra no se mueve");
    EXPECT_EQ(editor->deshacer.size(), 1u); // one change however many frames it took
    EXPECT_TRUE(sinGuardar(*editor));
    // The dragged platform is outlined while it moves.
    bool resaltada = false;
    // In frame 8 the pointer is at {600, 500}, so taking off the grab offset gives the outline's
    // corner, {580, 490}.
    for (const Llamada& l : estado().llamadas)
        if (l.fotograma == 8 && l.nombre == "DrawRectangleLinesEx" &&
            l.argumentos.rfind("[580, 490, 250, 40]", 0) == 0)
            resaltada = true;
    EXPECT_TRUE(resaltada);
}

TEST_F(Edicion, ClicDerechoBorraLaPlataformaDebajoYNadaEnElVacio) {
    escribir("nivel.dat", bytesNivel({{500, 600}, {1000, 400}}, {2880, 900}));
    abrir("nivel.dat");
    // The second click falls inside the platform at {1000, 400}, which spans 250 by 40; the first
    // hits nothing and must not add an undo step either, hence the single one expected below.
    guion().clicDerecho(pantalla({300, 300}), 3).clicDerecho(pantalla({1100, 420}), 6);
    correrHasta(10);
    ASSERT_EQ(editor->plano.plataformas.size(), 1u);
    esperarPunto(editor->plano.plataformas[0], {500, 600}, "queda la primera");
    EXPECT_EQ(editor->deshacer.size(), 1u);
}

TEST_F(Edicion, MayusYClicPonenLaBandera) {
    abrir();
    // Shift goes down a frame before the click and stays down past it, so the click is taken as a
    // flag placement and no platform appears.
    guion().tecla(KEY_LEFT_SHIFT, 4, 7).clic(pantalla({1207, 512}), 5);
    correrHasta(10);
    EXPECT_TRUE(editor->plano.plataformas.empty());
    esperarPunto(editor->plano.bandera, {1210, 510}, "bandera");
}

TEST_F(Edicion, DeshacerYRehacerRecorrenCadaCambio) {
    abrir();
    std::vector<Nivel> vistos; // the level after each frame in `momentos`
    // Each moment falls after one scripted action has finished, so the indices of `vistos` follow
    // the script: 0 untouched, 1 to 5 the changes, 6 to 10 the undos, 11 to 13 the redos. Moving
    // an action means moving its moment too.
    const std::vector<int> momentos = {2, 7, 12, 22, 27, 32, 37, 42, 47, 52, 57, 62, 67, 72};
    estado().alPresentar = [&](int n) {
        for (int m : momentos)
            if (n == m + 1) vistos.push_back(editor->plano);
    };
    guion().clic(pantalla({200, 700}), 5);  // place
    guion().clic(pantalla({700, 500}), 10); // place
    guion()
        .boton(MOUSE_BUTTON_LEFT, 15, 20)
        .raton(pantalla({210, 710}), 14, 16) // drag
        .raton(pantalla({410, 610}), 16, 21);
    guion().clicDerecho(pantalla({710, 510}), 25);                         // delete
    guion().tecla(KEY_LEFT_SHIFT, 29, 32).clic(pantalla({1500, 880}), 30); // flag
    // control holds Ctrl from one frame before the key to two after, so steps of 5 frames keep the
    // presses apart and each counts as one undo.
    for (int n : {35, 40, 45, 50, 55})
        control(KEY_Z, n);
    for (int n : {60, 65})
        control(KEY_Y, n);
    guion().tecla(KEY_LEFT_SHIFT, 69, 72);
    control(KEY_Z, 70); // Ctrl+Shift+Z redoes as well
    correrHasta(75);
    ASSERT_EQ(vistos.size(), momentos.size());
    // Before anything, then after each of the five changes; undo walks back through all of them.
    const Nivel& vacio = vistos[0];
    EXPECT_TRUE(vacio.plataformas.empty());
    EXPECT_EQ(vistos[1].plataformas.size(), 1u);
    EXPECT_EQ(vistos[2].plataformas.size(), 2u);
    esperarPunto(vistos[3].plataformas[0], {400, 600}, "arrastrada");
    EXPECT_EQ(vistos[4].plataformas.size(), 1u);
    esperarPunto(vistos[5].bandera, {1500, 880}, "bandera");
    // The undos mirror the changes: the first (k = 0) must match vistos[4], the level before the
    // flag moved, and the fifth (k = 4) vistos[0], the empty level.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(vistos[6 + k] == vistos[4 - k]) << "deshacer " << k + 1;
    EXPECT_TRUE(vistos[11] == vistos[1]);
    EXPECT_TRUE(vistos[12] == vistos[2]);
    EXPECT_TRUE(vistos[13] == vistos[3]);
    EXPECT_TRUE(sinGuardar(*editor));
}

TEST_F(Edicion, UnCambioNuevoBorraLoQueSePodiaRehacer) {
    abrir();
    guion().clic(pantalla({200, 700}), 3);
    control(KEY_Z, 6);
    guion().clic(pantalla({900, 300}), 9);
    // This redo must find nothing: the click in frame 9 came after the undo, so the platform at
    // {200, 700} cannot come back.
    control(KEY_Y, 12);
    correrHasta(15);
    ASSERT_EQ(editor->plano.plataformas.size(), 1u);
    esperarPunto(editor->plano.plataformas[0], {900, 300}, "la nueva");
    EXPECT_TRUE(editor->rehacer.empty());
}

TEST_F(Edicion, DeshacerHastaLoGuardadoQuitaLaMarcaSinGuardar) {
    abrir();
    guion().clic(pantalla({200, 700}), 3);
    control(KEY_Z, 6);
    correrHasta(9);
    EXPECT_FALSE(sinGuardar(*editor));
    // Matching from the start of the text also proves that no asterisk follows the name; the level
    // still counts as new because no file was ever written.
    EXPECT_EQ(ultimoEstado().rfind("nivel.dat   nuevo, sin guardar", 0), 0u) << ultimoEstado();
}

TEST_F(Edicion, TeclasYRuedaDesplazanLaVista) {
    // The platform at x 5000 lies on page 3, which runs from 3840 to 5760, and so decides how far
    // the view may scroll.
    escribir("nivel.dat", bytesNivel({{5000, 600}}, {2880, 900}));
    abrir("nivel.dat");
    // A fixed frame time makes the distance scrolled by held keys depend on the number of frames
    // alone.
    guion().dt(0.01f, 0, 100);
    guion().tecla(KEY_D, 2, 12);          // 10 frames x 0.01 s x 1500 = 150 units
    guion().tecla(KEY_LEFT, 20, 22);      // back 30
    guion().rueda(-1, 25);                // one notch down: further right
    guion().tecla(KEY_PAGE_DOWN, 30, 31); // to page 2's start
    guion().tecla(KEY_PAGE_DOWN, 35, 36); // page 3
    guion().tecla(KEY_PAGE_DOWN, 40, 41); // page 4: one past the last used
    guion().tecla(KEY_PAGE_DOWN, 45, 46); // no further
    guion().tecla(KEY_PAGE_UP, 50, 51);   // back to page 3
    std::vector<float> vistos;
    estado().alPresentar = [&](int n) {
        if (n == 13 || n == 23 || n == 26 || n == 31 || n == 36 || n == 41 || n == 46 || n == 51)
            vistos.push_back(editor->desplazamiento);
    };
    correrHasta(52);
    // Page Down goes to the next page's start rather than a page's width further: from 120 +
    // PASO_RUEDA it lands on 1920. The repeated 5760 is the press that finds the limit.
    const std::vector<float> esperado = {150, 120, 120 + PASO_RUEDA, 1920, 3840, 5760, 5760, 3840};
    ASSERT_EQ(vistos.size(), esperado.size());
    for (std::size_t i = 0; i < vistos.size(); ++i)
        EXPECT_NEAR(vistos[i], esperado[i], 0.01) << i;
    // The line end in the search ties the text to the start of the second row. The total stays at
    // 3 although the view has been to page 4.
    EXPECT_NE(ultimoEstado().find("\npágina 3 de 3"), std::string::npos) << ultimoEstado();
}

TEST_F(Edicion, LaVistaSigueAlTamanoDeLaVentana) {
    abrir();
    estado().alPresentar = [](int n) {
        if (n == 5) estado().anchoPantalla = 800;
    };
    // A raw pixel, because pantalla works with the editor's initial window size and would be wrong
    // after the change in frame 5.
    guion().clic({400, 300}, 8);
    correrHasta(10);
    const Vista v = calcularVista(800, 900);
    ASSERT_EQ(editor->plano.plataformas.size(), 1u);
    // The expected point is worked out with the new view, so a click still read through the old
    // one would land elsewhere.
    const Vector2 esperado = ajustar(aNivel(v, 0, {400, 300}), true);
    esperarPunto(editor->plano.plataformas[0], esperado, "tras cambiar el tamaño");
}

} // namespace
} // namespace falso
