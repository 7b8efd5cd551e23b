// The editor on a pack: a new pack's first level, moving between levels, adding the next one up
// to four, never over unsaved changes, F6 playing the pack in the game as its own process, the
// pack's name typed in its field, and a pack folder that holds only what its author made.
#include <filesystem>
#include <algorithm>
#include <fstream>

#include <sys/stat.h>

#include "copias.h"
#include "nucleo/carpeta_paquete.h"
#include "data/paquete.h"
#include "editando.h"
#include "lugares.h"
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

// The editor counts a folder's levels as the game plays them: in a row from level 0, four at most.
struct CasoCarpeta {
    const char* nombre;
    std::vector<int> niveles;
    int abiertos;
};
class CarpetaDelPaquete : public EditandoPaquete,
                          public ::testing::WithParamInterface<CasoCarpeta> {};

TEST_P(CarpetaDelPaquete, TieneLosNivelesQueElJuegoJuega) {
    std::filesystem::create_directories("paquete");
    for (const int k : GetParam().niveles)
        escribir("paquete/" + nombreNivelPaquete(k), NIVEL_VACIO);
    abrirPaquete();
    EXPECT_EQ(editor->nivelesPaquete, GetParam().abiertos);
    EXPECT_EQ(nombreAbierto(), "archivonivel0.dat");
}

INSTANTIATE_TEST_SUITE_P(Carpetas, CarpetaDelPaquete,
                         ::testing::Values(CasoCarpeta{"Seguidos", {0, 1, 2}, 3},
                                           CasoCarpeta{"ConHueco", {0, 1, 3}, 2},
                                           CasoCarpeta{"DeMas", {0, 1, 2, 3, 4, 5}, 4}),
                         [](const auto& info) { return std::string(info.param.nombre); });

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
    EXPECT_EQ(editor->mensaje, "El juego terminó (estado 3)");
}

TEST_F(EditandoPaquete, UnJuegoQueNoSePuedeAbrirLoDice) {
    abrirPaquete();
    editor->programaJuego = (carpeta / "no-hay-juego").string();
    guion().tecla(KEY_F6, 2, 3);
    correrHasta(4);
    EXPECT_EQ(editor->mensaje.rfind("No se pudo abrir el juego ", 0), 0u) << editor->mensaje;
    EXPECT_TRUE(editor->mensajeError);
}

TEST_F(EditandoPaquete, GuardarDejaEnElPaqueteSoloSusNivelesYLasCopiasAparte) {
    abrirPaquete();
    guion().clic(pantalla({1000, 400}), 2);
    control(KEY_S, 4);
    guion().clic(pantalla({1300, 500}), 6);
    control(KEY_S, 8);
    control(KEY_N, 10);
    guion().clic(pantalla({700, 300}), 12);
    control(KEY_S, 14);
    correrHasta(16);
    std::vector<std::string> enPaquete;
    for (const auto& e : std::filesystem::directory_iterator("paquete"))
        enPaquete.push_back(e.path().filename().string());
    std::sort(enPaquete.begin(), enPaquete.end());
    EXPECT_EQ(enPaquete, (std::vector<std::string>{"archivonivel0.dat", "archivonivel1.dat"}));
    // Each save kept what it replaced, by pack and level, in the player's data folder.
    const std::string copias = carpetaCopias("paquete");
    EXPECT_EQ(copias, carpetaCopias((carpeta / "paquete").string())) << "one folder per pack";
    ASSERT_EQ(copiasDe(copias, "archivonivel0.dat").size(), 2u);
    EXPECT_EQ(leer(copiasDe(copias, "archivonivel0.dat")[0]), NIVEL_VACIO);
    EXPECT_EQ(leer(copiasDe(copias, "archivonivel0.dat")[1]),
              bytesNivel({{1000, 400}}, {2880, 900}));
    EXPECT_EQ(copiasDe(copias, "archivonivel1.dat"),
              std::vector<std::string>{copias + "/archivonivel1.dat.1"});
}

// F2, typing, then ENTER or ESC: what nombre.txt holds afterwards (nullptr: no file).
struct Nombrado {
    const char* nombre;
    const char* antes;                                // nombre.txt before, or nullptr
    std::vector<std::pair<int, const char*>> escrito; // entry, text typed in it
    std::vector<int> borrados;                        // entries with BACKSPACE
    bool intro;                                       // ENTER, else ESC
    const char* despues;
};

const Nombrado NOMBRADOS[] = {
    {"NombreNuevo", nullptr, {{4, "Mis cuevas"}}, {}, true, "Mis cuevas\n"},
    {"ConAcentos", nullptr, {{4, "Año de ñandúes ¿sí?"}}, {}, true, "Año de ñandúes ¿sí?\n"},
    {"SeCambia", "Viejo\n", {{4, " nuevo"}}, {}, true, "Viejo nuevo\n"},
    {"EscDejaElQueHabia", "Viejo\n", {{4, "zzz"}}, {}, false, "Viejo\n"},
    {"EscSinNombreNoCreaNada", nullptr, {{4, "zzz"}}, {}, false, nullptr},
    // BACKSPACE takes back whole characters, two bytes for an ñ.
    {"BorrarUnCaracterEntero", nullptr, {{4, "Peña"}, {8, "s"}}, {5, 7}, true, "Pes\n"},
    {"BorrarloTodoQuitaElArchivo", "Viejo\n", {}, {4, 6, 8, 10, 12}, true, nullptr},
    // Spaces at either end are not kept: a leading one is never taken, a trailing one goes.
    {"SinEspaciosAlosLados", nullptr, {{4, "  Cueva  "}}, {}, true, "Cueva\n"},
    // The game's rule keeps 60 bytes: the field takes no character that would be cut.
    {"HastaSesentaBytes",
     nullptr,
     {{4, "01234567890123456789012345678901234567890123456789"}, {5, "ññññññ"}},
     {},
     true,
     "01234567890123456789012345678901234567890123456789ñññññ\n"},
    {"NiUnByteMas",
     nullptr,
     {{4, "01234567890123456789012345678901234567890123456789012345678"}, {5, "ñx"}},
     {},
     true,
     "01234567890123456789012345678901234567890123456789012345678x\n"},
};

class NombreDelPaquete : public EditandoPaquete, public ::testing::WithParamInterface<Nombrado> {
  protected:
    std::string nombreTxt() {
        const auto bytes = leer("paquete/nombre.txt");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_P(NombreDelPaquete, F2EscribeNombreTxtConLaReglaDelJuego) {
    const Nombrado& c = GetParam();
    std::filesystem::create_directories("paquete");
    if (c.antes != nullptr) {
        const std::string antes = c.antes;
        escribir("paquete/nombre.txt", std::vector<std::uint8_t>(antes.begin(), antes.end()));
    }
    abrirPaquete();
    guion().tecla(KEY_F2, 2, 3);
    for (const auto& [n, texto] : c.escrito)
        guion().escribir(texto, n);
    for (int n : c.borrados)
        guion().tecla(KEY_BACKSPACE, n, n + 1);
    // Keys that act in the editor do nothing while the field is open.
    guion().tecla(KEY_G, 15, 16);
    guion().tecla(c.intro ? KEY_ENTER : KEY_ESCAPE, 17, 18);
    correrHasta(20);
    if (c.despues == nullptr) {
        EXPECT_FALSE(existe("paquete/nombre.txt"));
    } else {
        EXPECT_EQ(nombreTxt(), c.despues);
    }
    EXPECT_FALSE(existe("paquete/nombre.txt.tmp"));
    EXPECT_TRUE(editor->cuadricula) << "G reached the editor";
    EXPECT_FALSE(editor->nombrando);
    // What the game will show is what the editor shows.
    const std::string esperado = leerNombrePaquete("paquete");
    EXPECT_EQ(editor->nombrePaquete, esperado);
    if (!esperado.empty()) {
        EXPECT_TRUE(dibujadoEn(19, "paquete «" + esperado + "»   nivel 1 de 1")) << ultimoEstado();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, NombreDelPaquete, ::testing::ValuesIn(NOMBRADOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EditandoPaquete, UnNivelSueltoNoTieneNombre) {
    abrir("suelto.dat");
    guion().tecla(KEY_F2, 2, 3).escribir("abc", 4).tecla(KEY_ENTER, 5, 6);
    correrHasta(7);
    EXPECT_FALSE(editor->nombrando);
    EXPECT_NE(editor->mensaje.find("Solo un paquete tiene nombre"), std::string::npos);
    EXPECT_FALSE(existe("nombre.txt"));
}

TEST_F(EditandoPaquete, ElNombrePuestoEnElEditorSaleEnLaSeleccionDelJuego) {
    abrirPaquete();
    guion().tecla(KEY_F2, 2, 3).escribir("Cuevas de Añón", 4).tecla(KEY_ENTER, 5, 6);
    correrHasta(7);
    ASSERT_EQ(editor->nombrePaquete, "Cuevas de Añón");
    editor.reset();

    // The game on that pack: JUGAR, and the level select draws the name over the squares.
    reiniciar();
    argumentos = {"paquete"};
    guion().clic(lugares::SOBRE_JUGAR, 1);
    Escenario::correrHasta(5);
    bool nombre = false;
    for (const Llamada& l : estado().llamadas)
        if (l.fotograma >= 2 && l.nombre == "DrawTextEx" &&
            l.argumentos.find("\"Cuevas de Añón\"") != std::string::npos)
            nombre = true;
    EXPECT_TRUE(nombre) << "the level select did not show the name";
}

} // namespace
} // namespace falso
