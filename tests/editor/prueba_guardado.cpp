// Ctrl+S in the editor: the file's bytes, the copy of what it replaced in the player's data
// folder, the unsaved mark (and a new level's), the refusal of a level that would not ship, and
// the warning (not a refusal) when the flag cannot be reached.
#include <cmath>
#include <cstdlib>

#include "copias.h"
#include "editando.h"

namespace falso {
namespace {

class Guardado : public Editando {
  protected:
    bool dibujado(int n, const std::string& trozo) { return dibujadoEn(n, trozo); }
    // Whether frame n drew a text in that colour.
    bool colorDeTexto(int n, const std::string& color) {
        for (const Llamada& l : estado().llamadas)
            if (l.fotograma == n && l.nombre == "DrawTextEx" &&
                l.argumentos.ends_with(", " + color))
                return true;
        return false;
    }
};

TEST_F(Guardado, CtrlSEscribeElNivelYGuardaElAnteriorEnLasCopias) {
    const auto antiguo = bytesNivel({{500, 600}}, {2880, 900});
    escribir("nivel.dat", antiguo);
    abrir("nivel.dat");
    guion().clic(pantalla({1000, 400}), 3);
    control(KEY_S, 6);
    correrHasta(10);
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{500, 600}, {1000, 400}}, {2880, 900}));
    // The copy is in the player's data folder, by the level file; nothing is left beside it.
    const std::string copias = carpetaCopias("nivel.dat");
    EXPECT_EQ(copias.rfind(std::string(std::getenv("XDG_DATA_HOME")) + "/plataformas/copias/", 0),
              0u)
        << copias;
    EXPECT_EQ(copiasDe(copias, "nivel.dat"), std::vector<std::string>{copias + "/nivel.dat.1"});
    EXPECT_EQ(leer(copias + "/nivel.dat.1"), antiguo);
    EXPECT_FALSE(existe("nivel.dat.bak"));
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_FALSE(sinGuardar(*editor));
    EXPECT_TRUE(dibujado(5, "nivel.dat *   sin guardar"));
    EXPECT_TRUE(dibujado(8, "nivel.dat   guardado"));
    EXPECT_TRUE(dibujado(8, "Guardado nivel.dat"));
}

TEST_F(Guardado, UnNivelNuevoEsNuevoSinGuardarHastaQueSeGuarda) {
    abrir("nuevo.dat");
    control(KEY_S, 3);
    correrHasta(6);
    EXPECT_EQ(leer("nuevo.dat"), bytesNivel({}, {2880, 900}));
    EXPECT_TRUE(dibujado(1, "nuevo.dat   nuevo, sin guardar"));
    EXPECT_FALSE(dibujado(1, "   guardado"));
    EXPECT_TRUE(dibujado(5, "nuevo.dat   guardado"));
    // Nothing was there before: no copy of anything.
    EXPECT_EQ(copiasDe(carpetaCopias("nuevo.dat"), "nuevo.dat"), std::vector<std::string>{});
}

TEST_F(Guardado, RechazaGuardarUnNivelQueNoSePuedeEntregar) {
    const auto antiguo = bytesNivel({{500, 600}}, {2880, 900});
    escribir("nivel.dat", antiguo);
    abrir("nivel.dat");
    editor->plano.plataformas.push_back({NAN, 300}); // no click makes this: a damaged state
    control(KEY_S, 3);
    correrHasta(6);
    EXPECT_EQ(leer("nivel.dat"), antiguo);
    EXPECT_EQ(copiasDe(carpetaCopias("nivel.dat"), "nivel.dat"), std::vector<std::string>{});
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_TRUE(sinGuardar(*editor));
    EXPECT_TRUE(dibujado(5, "No se guarda: la plataforma 2 tiene x no finita (nan)"));
    EXPECT_TRUE(colorDeTexto(5, "ORANGE"));
}

TEST_F(Guardado, AvisaSinRechazarCuandoNoSeLlegaALaBandera) {
    abrir("nivel.dat");
    guion().tecla(KEY_LEFT_SHIFT, 2, 5).clic(pantalla({1500, 200}), 3); // a flag in the air
    esperarVeredictoEn(5);
    control(KEY_S, 7);
    correrHasta(10);
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({}, {1500, 200}));
    EXPECT_FALSE(sinGuardar(*editor));
    EXPECT_TRUE(dibujado(9, "Guardado nivel.dat. Aviso: el resolutor no encuentra camino"));
    EXPECT_TRUE(dibujado(9, "SIN CAMINO A LA BANDERA"));
    // The status line turns red while the flag cannot be reached.
    bool barraRoja = false;
    for (const Llamada& l : estado().llamadas)
        if (l.fotograma == 9 && l.nombre == "DrawRectangle" &&
            l.argumentos.find("{120,30,30,255}") != std::string::npos)
            barraRoja = true;
    EXPECT_TRUE(barraRoja);
}

TEST_F(Guardado, ElEstadoDiceSiSeLlegaALaBandera) {
    abrir("nivel.dat");
    esperarVeredictoEn(2);
    guion().tecla(KEY_LEFT_SHIFT, 4, 7).clic(pantalla({1500, 200}), 5);
    esperarVeredictoEn(7);
    correrHasta(9);
    EXPECT_TRUE(dibujado(3, "se llega a la bandera"));
    EXPECT_TRUE(dibujado(8, "SIN CAMINO A LA BANDERA"));
}

TEST_F(Guardado, UnErrorAlEscribirSeMuestraYNoQuitaLaMarca) {
    abrir("sub/nivel.dat"); // the folder does not exist
    guion().clic(pantalla({1000, 400}), 3);
    control(KEY_S, 6);
    correrHasta(9);
    EXPECT_TRUE(sinGuardar(*editor));
    EXPECT_TRUE(dibujado(8, "No se pudo guardar: no se puede crear sub/nivel.dat.tmp"));
}

} // namespace
} // namespace falso
