// The editor on a pack: a new pack's first level, moving between levels, adding the next one up
// to four, never over unsaved changes, and F6 playing the pack in the game as its own process.
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "editando.h"
#include "paquete.h"

namespace falso {
namespace {

const std::vector<std::uint8_t> NIVEL_VACIO = bytesNivel({}, {2880, 900});

class EditandoPaquete : public Editando {
  protected:
    void abrirPaquete(const std::string& carpeta = "paquete") {
        std::filesystem::create_directories(carpeta);
        editor = std::make_unique<Editor>(alcancePrueba);
        abrirRuta(*editor, carpeta);
    }
    std::string nombreAbierto() const {
        return std::filesystem::path(editor->ruta).filename().string();
    }
};

TEST_F(EditandoPaquete, UnaCarpetaSinNivelesEmpiezaConUnoVacioYaGuardado) {
    abrirPaquete();
    EXPECT_EQ(leer("paquete/archivonivel0.dat"), NIVEL_VACIO);
    EXPECT_EQ(nombreAbierto(), "archivonivel0.dat");
    EXPECT_FALSE(sinGuardar(*editor));
    correrHasta(2);
    EXPECT_NE(ultimoEstado().find("archivonivel0.dat   nivel 1 de 1"), std::string::npos)
        << ultimoEstado();
}

TEST_F(EditandoPaquete, UnPaqueteQueYaExisteSeAbrePorSuPrimerNivelSinTocarNada) {
    std::filesystem::create_directories("paquete");
    const auto uno = bytesNivel({{500, 600}}, {3000, 900});
    const auto dos = bytesNivel({{700, 600}}, {4000, 900});
    escribir("paquete/archivonivel0.dat", uno);
    escribir("paquete/archivonivel1.dat", dos);
    abrirPaquete();
    EXPECT_EQ(editor->nivelesPaquete, 2);
    EXPECT_EQ(editor->plano.plataformas.size(), 1u);
    EXPECT_EQ(editor->plano.bandera.x, 3000.0f);
    EXPECT_EQ(leer("paquete/archivonivel0.dat"), uno);
    EXPECT_EQ(leer("paquete/archivonivel1.dat"), dos);
    EXPECT_FALSE(existe("paquete/archivonivel2.dat"));
}

TEST_F(EditandoPaquete, CtrlNAnadeHastaCuatroNivelesYNoMas) {
    abrirPaquete();
    for (int n : {2, 5, 8, 11})
        control(KEY_N, n);
    correrHasta(14);
    for (int k = 1; k < MAX_NIVELES_PAQUETE; ++k)
        EXPECT_EQ(leer("paquete/archivonivel" + std::to_string(k) + ".dat"), NIVEL_VACIO) << k;
    EXPECT_FALSE(existe("paquete/archivonivel4.dat"));
    EXPECT_EQ(nombreAbierto(), "archivonivel3.dat");
    EXPECT_EQ(editor->nivelesPaquete, 4);
    EXPECT_NE(editor->mensaje.find("cuatro niveles"), std::string::npos) << editor->mensaje;
    EXPECT_NE(ultimoEstado().find("nivel 4 de 4"), std::string::npos) << ultimoEstado();
}

TEST_F(EditandoPaquete, CtrlRePagYCtrlAvPagPasanDeNivelConLoGuardado) {
    abrirPaquete();
    control(KEY_N, 2);                      // level 2, open
    guion().clic(pantalla({1000, 400}), 5); // a platform on it
    control(KEY_S, 8);                      // saved
    control(KEY_PAGE_UP, 11);               // back to level 1
    estado().alPresentar = [&](int n) {
        if (n == 13) {
            EXPECT_EQ(editor->plano.plataformas.size(), 0u);
        }
    };
    control(KEY_PAGE_DOWN, 14); // level 2 again, with its platform
    correrHasta(17);
    EXPECT_EQ(nombreAbierto(), "archivonivel1.dat");
    ASSERT_EQ(editor->plano.plataformas.size(), 1u);
    EXPECT_EQ(editor->plano.plataformas[0].x, 1000.0f);
    EXPECT_EQ(editor->desplazamiento, 0.0f) << "the page keys moved the view as well";
    EXPECT_EQ(leer("paquete/archivonivel1.dat"), bytesNivel({{1000, 400}}, {2880, 900}));
}

TEST_F(EditandoPaquete, ConCambiosSinGuardarNoSeCambiaNiSeAnadeNiSeJuega) {
    abrirPaquete();
    control(KEY_N, 2);
    guion().clic(pantalla({1000, 400}), 5);
    control(KEY_PAGE_UP, 8);
    control(KEY_N, 11);
    guion().tecla(KEY_F6, 14, 15);
    editor->programaJuego = "/bin/false-no-debe-correr";
    correrHasta(17);
    EXPECT_EQ(nombreAbierto(), "archivonivel1.dat");
    EXPECT_TRUE(sinGuardar(*editor)) << "the change is still there";
    EXPECT_FALSE(existe("paquete/archivonivel2.dat"));
    EXPECT_NE(editor->mensaje.find("sin guardar"), std::string::npos) << editor->mensaje;
}

// F6 runs the game's program with the pack's path and waits for it: by the next frame the
// program has ended, and its status is shown.
TEST_F(EditandoPaquete, F6JuegaElPaqueteEnElJuegoYEsperaASuFin) {
    abrirPaquete();
    control(KEY_N, 2);
    {
        std::ofstream guion("juego-falso.sh");
        guion << "#!/bin/sh\nsleep 0.2\nprintf '%s\\n' \"$#\" \"$1\" > jugado.txt\nexit 3\n";
    }
    ::chmod("juego-falso.sh", 0755);
    editor->programaJuego = (carpeta / "juego-falso.sh").string();
    guion().tecla(KEY_F6, 5, 6);
    bool yaJugado = false;
    estado().alPresentar = [&](int n) {
        if (n == 6) yaJugado = existe("jugado.txt");
    };
    correrHasta(8);
    EXPECT_TRUE(yaJugado) << "the editor did not wait for the game";
    std::ifstream jugado("jugado.txt");
    std::string cuantos, ruta;
    std::getline(jugado, cuantos);
    std::getline(jugado, ruta);
    EXPECT_EQ(cuantos, "1");
    EXPECT_EQ(ruta, "paquete");
    EXPECT_EQ(editor->mensaje, "El juego termino (estado 3)");
}

TEST_F(EditandoPaquete, UnJuegoQueNoSePuedeAbrirLoDice) {
    abrirPaquete();
    editor->programaJuego = (carpeta / "no-hay-juego").string();
    guion().tecla(KEY_F6, 2, 3);
    correrHasta(4);
    EXPECT_EQ(editor->mensaje.rfind("No se pudo abrir el juego ", 0), 0u) << editor->mensaje;
    EXPECT_TRUE(editor->mensajeError);
}

} // namespace
} // namespace falso
