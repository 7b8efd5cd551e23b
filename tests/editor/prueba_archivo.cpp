// Opening and saving the edited level: a new level for a missing file, damaged files refused,
// the saved bytes, the backup of the previous file, and levels that would not ship.
#include <cmath>
#include <sys/stat.h>

#include "archivo.h"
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

TEST_F(ArchivoEditor, GuardaLosBytesDelJuegoYGuardaElAnteriorComoBak) {
    const auto antiguo = bytesNivel({{1, 2}}, {3, 4});
    escribir("nivel.dat", antiguo);
    Plano plano;
    plano.plataformas = {{100, 700}, {350, 560}};
    plano.bandera = {2000, 900};
    guardarPlano("nivel.dat", plano);
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{100, 700}, {350, 560}}, {2000, 900}));
    EXPECT_EQ(leer("nivel.dat.bak"), antiguo);
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_FALSE(existe("nivel.dat.bak.tmp"));

    // The next save keeps the version it replaces.
    plano.plataformas.pop_back();
    guardarPlano("nivel.dat", plano);
    EXPECT_EQ(leer("nivel.dat.bak"), bytesNivel({{100, 700}, {350, 560}}, {2000, 900}));
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{100, 700}}, {2000, 900}));
}

TEST_F(ArchivoEditor, UnArchivoNuevoNoDejaBakYConservaLosPermisos) {
    guardarPlano("nuevo.dat", Plano{});
    EXPECT_EQ(leer("nuevo.dat"), bytesNivel({}, {2880, 900}));
    EXPECT_FALSE(existe("nuevo.dat.bak"));

    chmod("nuevo.dat", 0600);
    guardarPlano("nuevo.dat", Plano{});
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
        EXPECT_THROW(guardarPlano("nivel.dat", c.plano), ErrorArchivo) << c.motivo;
        EXPECT_EQ(leer("nivel.dat"), antiguo) << c.motivo;
        EXPECT_FALSE(existe("nivel.dat.bak")) << c.motivo;
    }
    EXPECT_EQ(problemaParaEntregar(Plano{}), "");
}

TEST_F(ArchivoEditor, UnFalloAlEscribirDejaTodoComoEstaba) {
    // A folder that does not exist: nothing can be created there.
    EXPECT_THROW(guardarPlano("no_hay_carpeta/nivel.dat", Plano{}), ErrorArchivo);
    EXPECT_FALSE(existe("no_hay_carpeta"));
    // The level's name taken by a folder: refused before anything is written.
    std::filesystem::create_directory("carpeta.dat");
    EXPECT_THROW(guardarPlano("carpeta.dat", Plano{}), ErrorArchivo);
    EXPECT_FALSE(existe("carpeta.dat.tmp"));
    EXPECT_FALSE(existe("carpeta.dat.bak"));
    EXPECT_TRUE(std::filesystem::is_directory("carpeta.dat"));
}

} // namespace
} // namespace falso
