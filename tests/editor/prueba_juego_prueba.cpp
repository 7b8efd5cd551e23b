// F5: the level played with the game's own frame inside the editor's window, and the way back:
// ESC, the flag, or the close button, always with the level and its file as they were.
#include <algorithm>

#include "editando.h"
#include "vista.h"

namespace falso {
namespace {

class JuegoPrueba : public Editando {
  protected:
    // The frames in which the game's own world was drawn (it clears to SKYBLUE).
    std::vector<int> fotogramasDeJuego() {
        std::vector<int> v;
        for (const Llamada& l : estado().llamadas)
            if (l.nombre == "ClearBackground" && l.argumentos == "SKYBLUE")
                v.push_back(l.fotograma);
        return v;
    }
    bool llamadaEn(int fotograma, const std::string& texto) {
        for (const std::string& t : textos(fotograma))
            if (t == texto) return true;
        return false;
    }
};

TEST_F(JuegoPrueba, F5JuegaYEscVuelveConElNivelIntacto) {
    const auto bytes = bytesNivel({{300, 800}, {2200, 700}}, {3000, 900});
    escribir("nivel.dat", bytes);
    abrir("nivel.dat");
    guion().tecla(KEY_F5, 3, 4);
    guion().tecla(KEY_D, 5, 9);
    guion().tecla(KEY_ESCAPE, 10, 12); // released in entry 12
    guion().tecla(KEY_F5, 16, 17);     // and again, from the start
    correrHasta(18);

    // Frames 3 to 11 are the game's, 12 to 15 the editor's, then the game's again.
    const std::vector<int> esperado = {3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18};
    EXPECT_EQ(fotogramasDeJuego(), esperado);
    // The game's frame: the page centred by its camera, zoomed to the editor's page area.
    const Vista v = calcularVista(1600, 900);
    const std::string camara = "BeginMode2D(offset (" + formato(v.origenX + 960 * v.escala) + ", " +
                               formato(v.origenY + 540 * v.escala) + "), target (960, 540), 0, " +
                               formato(v.escala) + ")";
    EXPECT_TRUE(llamadaEn(3, camara)) << camara;
    EXPECT_TRUE(llamadaEn(3, "HideCursor()"));
    EXPECT_TRUE(llamadaEn(3, "DrawTextureEx(assets/plataforma.png, (2200, 700), 0, 1, WHITE)"));
    EXPECT_TRUE(llamadaEn(3, "DrawTexture(assets/player2.png, 0, 900, WHITE)"));
    EXPECT_TRUE(llamadaEn(3, "PlaySound(assets/sonidoAmbiente.mp3)"));
    // The release of ESC is seen after frame 11 is presented: play ends there.
    EXPECT_TRUE(llamadaEn(12, "StopSound(assets/sonidoAmbiente.mp3)"));
    EXPECT_TRUE(llamadaEn(12, "ShowCursor()"));
    EXPECT_TRUE(llamadaEn(12, "SetTargetFPS(60)"));
    // Walking moved the player; the second play starts it at the start again.
    bool enLaSalida = false;
    for (const std::string& t : textos(10))
        if (t.rfind("DrawTexture(assets/player", 0) == 0 &&
            t.find(", 0, 900,") != std::string::npos)
            enLaSalida = true;
    EXPECT_FALSE(enLaSalida);
    EXPECT_TRUE(llamadaEn(16, "DrawTexture(assets/player2.png, 0, 900, WHITE)"));
    EXPECT_EQ(estado().fpsObjetivo, 240); // the game's own rate while it plays

    EXPECT_TRUE(editor->probando);
    EXPECT_FALSE(editor->preguntandoSalida); // the ESC that ended play asks nothing
    EXPECT_FALSE(sinGuardar(*editor));
    EXPECT_TRUE(editor->deshacer.empty());
    EXPECT_EQ(editor->plano.plataformas.size(), 2u);
    EXPECT_EQ(leer("nivel.dat"), bytes);
}

TEST_F(JuegoPrueba, LlegarALaBanderaVuelveAlEditor) {
    escribir("nivel.dat", bytesNivel({}, {150, 900}));
    abrir("nivel.dat");
    guion().tecla(KEY_F5, 3, 4);
    guion().tecla(KEY_D, 4, 70); // 520 units a second: past x 100 within 50 frames
    correrHasta(80);
    EXPECT_FALSE(editor->probando);
    const auto juego = fotogramasDeJuego();
    ASSERT_FALSE(juego.empty());
    EXPECT_LT(juego.back(), 60);
    EXPECT_EQ(editor->plano.bandera.x, 150.0f);
    EXPECT_FALSE(sinGuardar(*editor));
    // No level of the game was finished: the progress file stays as it was.
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
    EXPECT_EQ(ultimoEstado().rfind("nivel.dat   guardado", 0), 0u) << ultimoEstado();
    EXPECT_NE(ultimoEstado().find("\npágina 1 de"), std::string::npos) << ultimoEstado();
}

TEST_F(JuegoPrueba, CruzaDePaginaConLaCortinillaDelJuego) {
    escribir("nivel.dat", bytesNivel({}, {2000, 900}));
    abrir("nivel.dat");
    guion().dt(1.0f / 60, 0, 400);
    guion().tecla(KEY_F5, 3, 4);
    guion().tecla(KEY_D, 4, 400);
    correrHasta(300);
    EXPECT_FALSE(editor->probando);
    EXPECT_EQ(contar("DrawTriangle"), 36); // the wipe's eight frames, one triangle more each
    EXPECT_EQ(llamadasA("esperar").size(), 8u);
    EXPECT_NE(salida().find("nPantalla: 2"), std::string::npos);
    EXPECT_FALSE(sinGuardar(*editor));
}

// The editor's window is narrower than a page, but a bullet flies to the page's edge as in
// the game.
TEST_F(JuegoPrueba, LaBalaVuelaHastaElBordeDeLaPagina) {
    escribir("nivel.dat", bytesNivel({}, {3000, 100}));
    abrir("nivel.dat");
    guion().dt(0.05f, 0, 80); // 50 units a frame
    guion().tecla(KEY_F5, 3, 4);
    guion().tecla(KEY_E, 5, 6);
    float masLejos = 0;
    bool termino = false;
    estado().alPresentar = [&](int) {
        const Jugador& j = editor->juego->partida.jugador;
        if (j.balaActiva) masLejos = std::max(masLejos, j.posBala.x);
        termino |= masLejos > 0 && !j.balaActiva;
    };
    correrHasta(70);
    EXPECT_TRUE(termino);
    EXPECT_GT(masLejos, 1920.0f);
    EXPECT_LE(masLejos, 1920.0f + 50.0f);
}

TEST_F(JuegoPrueba, ElBotonDeCerrarTerminaLaPruebaYElEditor) {
    abrir("nivel.dat");
    guion().tecla(KEY_F5, 3, 4);
    guion().cerrar(8);
    estado().limiteFotogramas = 100;
    EXPECT_EQ(terminar(), 0);
    EXPECT_FALSE(editor->probando);
    EXPECT_EQ(contar("CloseWindow"), 1);
}

} // namespace
} // namespace falso
