// Ctrl+S in the editor: the file's bytes, the backup, the unsaved mark, the refusal of a level
// that would not ship, and the warning (not a refusal) when the flag cannot be reached.
#include <cmath>

#include "editando.h"

namespace falso {
namespace {

class Guardado : public Editando {
  protected:
    // Every text the editor drew in frame n.
    std::vector<std::string> textosEn(int n) {
        std::vector<std::string> v;
        for (const Llamada& l : estado().llamadas)
            if (l.fotograma == n && l.nombre == "DrawText") v.push_back(l.argumentos);
        return v;
    }
    bool dibujado(int n, const std::string& trozo) {
        for (const std::string& t : textosEn(n))
            if (t.find(trozo) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Guardado, CtrlSEscribeElNivelYGuardaElAnteriorComoBak) {
    const auto antiguo = bytesNivel({{500, 600}}, {2880, 900});
    escribir("nivel.dat", antiguo);
    abrir("nivel.dat");
    guion().clic(pantalla({1000, 400}), 3);
    control(KEY_S, 6);
    correrHasta(10);
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{500, 600}, {1000, 400}}, {2880, 900}));
    EXPECT_EQ(leer("nivel.dat.bak"), antiguo);
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_FALSE(sinGuardar(*editor));
    EXPECT_TRUE(dibujado(5, "sin guardar"));
    EXPECT_TRUE(dibujado(8, "   guardado"));
    EXPECT_TRUE(dibujado(8, "Guardado nivel.dat"));
}

TEST_F(Guardado, UnNivelNuevoSeGuardaConSuBanderaEnLaPagina2) {
    abrir("nuevo.dat");
    control(KEY_S, 3);
    correrHasta(6);
    EXPECT_EQ(leer("nuevo.dat"), bytesNivel({}, {2880, 900}));
    EXPECT_FALSE(existe("nuevo.dat.bak"));
}

TEST_F(Guardado, RechazaGuardarUnNivelQueNoSePuedeEntregar) {
    const auto antiguo = bytesNivel({{500, 600}}, {2880, 900});
    escribir("nivel.dat", antiguo);
    abrir("nivel.dat");
    editor->plano.plataformas.push_back({NAN, 300}); // no click makes this: a damaged state
    control(KEY_S, 3);
    correrHasta(6);
    EXPECT_EQ(leer("nivel.dat"), antiguo);
    EXPECT_FALSE(existe("nivel.dat.bak"));
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_TRUE(sinGuardar(*editor));
    EXPECT_TRUE(dibujado(5, "No se guarda: la plataforma 2 tiene x no finita (nan)"));
    EXPECT_TRUE(dibujado(5, "ORANGE"));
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
