// The editor's part of the asset catalogue: what it loads from the chosen folder is what it
// releases, each once, and only what the catalogue marks for the editor.
#include <algorithm>

#include "base/juego.h"
#include "data/catalogo.h"
#include "escenario.h"
#include "recursos.h"

namespace falso {
namespace {

class RecursosEditor : public Escenario {};

TEST_F(RecursosEditor, CargaYLiberaSoloSuPartePorIgual) {
    const std::string carpeta = "otra/carpeta";
    std::vector<std::string> texturas, sonidos;
    for (const TexturaCatalogo& t : TEXTURAS)
        if (t.enEditor) texturas.push_back(rutaRecurso(carpeta, t.archivo));
    for (const SonidoCatalogo& s : SONIDOS)
        if (s.enEditor) sonidos.push_back(rutaRecurso(carpeta, s.archivo));
    std::sort(texturas.begin(), texturas.end());
    std::sort(sonidos.begin(), sonidos.end());
    ASSERT_FALSE(texturas.empty());
    ASSERT_FALSE(sonidos.empty());

    Juego juego;
    cargarRecursos(juego.recursos, carpeta);
    EXPECT_EQ(archivosDe("LoadTexture"), texturas);
    EXPECT_EQ(archivosDe("LoadSound"), sonidos);
    EXPECT_EQ(contar("LoadImage") + contar("LoadWave"), 0);
    // The texts' font, with the characters Spanish needs: raylib loads ASCII alone without a
    // list. Only the sans-serif one, the game's for its labels.
    EXPECT_EQ(llamadasA("LoadFontEx"),
              std::vector<std::string>{"LoadFontEx(otra/carpeta/emojis.ttf, " +
                                       std::to_string(TAMANO_FUENTE_EDITOR) + ", lista, 191)"});
    EXPECT_NE(juego.recursos.fuenteEmojis.texture.id, 0u);
    // The world the editor draws has its pictures: the player's frames among them.
    EXPECT_NE(juego.recursos.texturasJugador[5].id, 0u);
    EXPECT_NE(juego.recursos.texturaBandera.id, 0u);
    EXPECT_EQ(juego.recursos.fondoInicio.id, 0u); // the title's, not the editor's

    descargarRecursos(juego.recursos);
    EXPECT_EQ(archivosDe("UnloadTexture"), texturas);
    EXPECT_EQ(archivosDe("UnloadSound"), sonidos);
    EXPECT_EQ(llamadasA("UnloadFont"),
              std::vector<std::string>{"UnloadFont(otra/carpeta/emojis.ttf)"});
}

} // namespace
} // namespace falso
