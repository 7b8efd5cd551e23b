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
    cargarRecursos(juego, carpeta);
    EXPECT_EQ(archivosDe("LoadTexture"), texturas);
    EXPECT_EQ(archivosDe("LoadSound"), sonidos);
    EXPECT_EQ(contar("LoadFontEx") + contar("LoadImage") + contar("LoadWave"), 0);
    // The world the editor draws has its pictures: the player's frames among them.
    EXPECT_NE(juego.texturasJugador[5].id, 0u);
    EXPECT_NE(juego.texturaBandera.id, 0u);
    EXPECT_EQ(juego.fondoInicio.id, 0u); // the title's, not the editor's

    descargarRecursos(juego);
    EXPECT_EQ(archivosDe("UnloadTexture"), texturas);
    EXPECT_EQ(archivosDe("UnloadSound"), sonidos);
    EXPECT_EQ(contar("UnloadFont"), 0);
}

} // namespace
} // namespace falso
