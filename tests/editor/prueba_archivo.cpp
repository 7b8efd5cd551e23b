// Opening and saving the edited level: a new level for a missing file, damaged files refused,
// the saved bytes, the copies of the previous versions (kept out of the level's folder), and
// levels that would not ship.
#include <cmath>
#include <sys/stat.h>

#include <cstring>

#include "archivo.h"
#include "copias.h"
#include "escenario.h"

namespace falso {
namespace {

class ArchivoEditor : public Escenario {};

TEST_F(ArchivoEditor, SinArchivoEmpiezaUnNivelNuevo) {
    const Plano plano = abrirPlano("no_existe.dat");
    EXPECT_TRUE(plano == Plano{});
    EXPECT_FALSE(existe("no_existe.dat")); // opening writes nothing
}

TEST_F(ArchivoEditor, LeeElNivelDelArchivo) {
    escribir("nivel.dat", bytesNivel({{100, 700}, {400.5f, 600}}, {900, 300}));
    const Plano plano = abrirPlano("nivel.dat");
    ASSERT_EQ(plano.plataformas.size(), 2u);
    EXPECT_EQ(plano.plataformas[1].x, 400.5f);
    EXPECT_EQ(plano.bandera.y, 300.0f);
}

TEST_F(ArchivoEditor, RechazaArchivosDanados) {
    const std::vector<std::vector<std::uint8_t>> danados = {
        {},                              // empty
        bytesNivel(3, {{1, 2}}, {5, 6}), // the count promises more than there is
        bytesNivel(-1, {}, {5, 6}),      // negative count
        bytesNivel({{NAN, 2}}, {5, 6}),  // a coordinate that is not finite
        bytesNivel({}, {INFINITY, 6}),
    };
    for (const auto& bytes : danados) {
        escribir("malo.dat", bytes);
        EXPECT_THROW(abrirPlano("malo.dat"), ErrorArchivo) << bytes.size() << " bytes";
    }
}

TEST_F(ArchivoEditor, GuardaLosBytesDelJuegoYLaCopiaDelAnteriorAparte) {
    const auto antiguo = bytesNivel({{1, 2}}, {3, 4});
    escribir("nivel.dat", antiguo);
    Plano plano;
    plano.plataformas = {{100, 700}, {350, 560}};
    plano.bandera = {2000, 900};
    EXPECT_EQ(guardarPlano("nivel.dat", plano, "copias"), "");
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{100, 700}, {350, 560}}, {2000, 900}));
    EXPECT_EQ(leer("copias/nivel.dat.1"), antiguo);
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_FALSE(existe("nivel.dat.bak"));

    // The next save keeps the version it replaces as the next copy.
    plano.plataformas.pop_back();
    guardarPlano("nivel.dat", plano, "copias");
    EXPECT_EQ(leer("copias/nivel.dat.2"), bytesNivel({{100, 700}, {350, 560}}, {2000, 900}));
    EXPECT_EQ(leer("copias/nivel.dat.1"), antiguo);
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{100, 700}}, {2000, 900}));
}

TEST_F(ArchivoEditor, SeQuedanLasUltimasCopiasYNadaMas) {
    escribir("nivel.dat", bytesNivel({}, {0, 0}));
    // A file of another level, and one that only looks like a copy, are left alone.
    std::filesystem::create_directories("copias");
    escribir("copias/otro.dat.1", {1});
    escribir("copias/nivel.dat.viejo", {2});
    const int guardados = COPIAS_GUARDADAS + 3;
    for (int k = 1; k <= guardados; ++k) {
        Plano plano;
        plano.bandera = {static_cast<float>(k), 0};
        guardarPlano("nivel.dat", plano, "copias");
    }
    std::vector<std::string> esperadas;
    for (int n = guardados - COPIAS_GUARDADAS + 1; n <= guardados; ++n)
        esperadas.push_back("copias/nivel.dat." + std::to_string(n));
    EXPECT_EQ(copiasDe("copias", "nivel.dat"), esperadas);
    // Copy n holds what save n replaced: the flag of save n - 1.
    EXPECT_EQ(leer("copias/nivel.dat." + std::to_string(guardados)),
              bytesNivel({}, {static_cast<float>(guardados - 1), 0}));
    EXPECT_TRUE(existe("copias/otro.dat.1"));
    EXPECT_TRUE(existe("copias/nivel.dat.viejo"));
}

TEST_F(ArchivoEditor, SinCopiaPosibleSeGuardaIgualYLoDice) {
    const auto antiguo = bytesNivel({{1, 2}}, {3, 4});
    escribir("nivel.dat", antiguo);
    escribir("ocupado", {0}); // a file where the copies' folder would go
    struct Caso {
        const char* copias;
        const char* aviso;
    };
    for (const Caso& c : {Caso{"", "no hay carpeta de datos del jugador"},
                          Caso{"ocupado/copias", "no se pudo guardar la copia del anterior: "
                                                 "no se puede crear la carpeta ocupado/copias"}}) {
        Plano plano;
        plano.bandera = {float(std::strlen(c.copias)), 900};
        const std::string aviso = guardarPlano("nivel.dat", plano, c.copias);
        EXPECT_EQ(aviso.rfind(c.aviso, 0), 0u) << aviso;
        EXPECT_EQ(leer("nivel.dat"), bytesNivel({}, plano.bandera)) << c.copias;
    }
}

TEST_F(ArchivoEditor, UnArchivoNuevoNoDejaCopiaYConservaLosPermisos) {
    guardarPlano("nuevo.dat", Plano{}, "copias");
    EXPECT_EQ(leer("nuevo.dat"), bytesNivel({}, {2880, 900}));
    EXPECT_FALSE(existe("copias"));

    chmod("nuevo.dat", 0600);
    guardarPlano("nuevo.dat", Plano{}, "copias");
    struct stat info {};
    ASSERT_EQ(stat("nuevo.dat", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ArchivoEditor, NoGuardaLoQueNoSePuedeEntregar) {
    const auto antiguo = bytesNivel({{1, 2}}, {3, 4});
    escribir("nivel.dat", antiguo);
    struct Caso {
        Plano plano;
        const char* motivo;
    };
    Plano plataformaNaN, banderaInfinita, plataformaInfinita;
    plataformaNaN.plataformas = {{10, 10}, {NAN, 500}};
    banderaInfinita.bandera = {100, -INFINITY};
    plataformaInfinita.plataformas = {{INFINITY, 0}};
    const Caso casos[] = {
        {plataformaNaN, "la plataforma 2"},
        {banderaInfinita, "la bandera"},
        {plataformaInfinita, "la plataforma 1"},
    };
    for (const Caso& c : casos) {
        const std::string problema = problemaParaEntregar(c.plano);
        EXPECT_NE(problema.find(c.motivo), std::string::npos) << problema;
        EXPECT_THROW(guardarPlano("nivel.dat", c.plano, "copias"), ErrorArchivo) << c.motivo;
        EXPECT_EQ(leer("nivel.dat"), antiguo) << c.motivo;
        EXPECT_FALSE(existe("copias")) << c.motivo;
    }
    EXPECT_EQ(problemaParaEntregar(Plano{}), "");
}

TEST_F(ArchivoEditor, UnFalloAlEscribirDejaTodoComoEstaba) {
    // A folder that does not exist: nothing can be created there.
    EXPECT_THROW(guardarPlano("no_hay_carpeta/nivel.dat", Plano{}, "copias"), ErrorArchivo);
    EXPECT_FALSE(existe("no_hay_carpeta"));
    // The level's name taken by a folder: refused before anything is written.
    std::filesystem::create_directory("carpeta.dat");
    EXPECT_THROW(guardarPlano("carpeta.dat", Plano{}, "copias"), ErrorArchivo);
    EXPECT_FALSE(existe("carpeta.dat.tmp"));
    EXPECT_FALSE(existe("copias"));
    EXPECT_TRUE(std::filesystem::is_directory("carpeta.dat"));
}

} // namespace
} // namespace falso
