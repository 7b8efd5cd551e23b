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
    const Nivel nivel = abrirArchivoNivel("no_existe.dat");
    EXPECT_TRUE(nivel == nivelNuevo());
    EXPECT_FALSE(existe("no_existe.dat")); // opening writes nothing
}

TEST_F(ArchivoEditor, LeeElNivelDelArchivo) {
    escribir("nivel.dat", bytesNivel({{100, 700}, {400.5f, 600}}, {900, 300}));
    const Nivel nivel = abrirArchivoNivel("nivel.dat");
    ASSERT_EQ(nivel.plataformas.size(), 2u);
    EXPECT_EQ(nivel.plataformas[1].x, 400.5f);
    EXPECT_EQ(nivel.bandera.y, 300.0f);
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
        EXPECT_THROW(abrirArchivoNivel("malo.dat"), ErrorArchivo) << bytes.size() << " bytes";
    }
}

TEST_F(ArchivoEditor, GuardaLosBytesDelJuegoYLaCopiaDelAnteriorAparte) {
    const auto antiguo = bytesNivel({{1, 2}}, {3, 4});
    escribir("nivel.dat", antiguo);
    Nivel nivel = nivelNuevo();
    nivel.plataformas = {{100, 700}, {350, 560}};
    nivel.bandera = {2000, 900};
    EXPECT_EQ(guardarArchivoNivel("nivel.dat", nivel, "copias"), "");
    EXPECT_EQ(leer("nivel.dat"), bytesNivel({{100, 700}, {350, 560}}, {2000, 900}));
    EXPECT_EQ(leer("copias/nivel.dat.1"), antiguo);
    EXPECT_FALSE(existe("nivel.dat.tmp"));
    EXPECT_FALSE(existe("nivel.dat.bak"));

    // The next save keeps the version it replaces as the next copy.
    nivel.plataformas.pop_back();
    guardarArchivoNivel("nivel.dat", nivel, "copias");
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
        Nivel nivel = nivelNuevo();
        nivel.bandera = {static_cast<float>(k), 0};
        guardarArchivoNivel("nivel.dat", nivel, "copias");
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
        Nivel nivel = nivelNuevo();
        nivel.bandera = {float(std::strlen(c.copias)), 900};
        const std::string aviso = guardarArchivoNivel("nivel.dat", nivel, c.copias);
        EXPECT_EQ(aviso.rfind(c.aviso, 0), 0u) << aviso;
        EXPECT_EQ(leer("nivel.dat"), bytesNivel({}, aVector(nivel.bandera))) << c.copias;
    }
}

TEST_F(ArchivoEditor, UnArchivoNuevoNoDejaCopiaYConservaLosPermisos) {
    guardarArchivoNivel("nuevo.dat", nivelNuevo(), "copias");
    EXPECT_EQ(leer("nuevo.dat"), bytesNivel({}, {2880, 900}));
    EXPECT_FALSE(existe("copias"));

    chmod("nuevo.dat", 0600);
    guardarArchivoNivel("nuevo.dat", nivelNuevo(), "copias");
    struct stat info {};
    ASSERT_EQ(stat("nuevo.dat", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ArchivoEditor, NoGuardaLoQueNoSePuedeEntregar) {
    const auto antiguo = bytesNivel({{1, 2}}, {3, 4});
    escribir("nivel.dat", antiguo);
    struct Caso {
        Nivel nivel;
        const char* motivo;
    };
    Nivel plataformaNaN = nivelNuevo(), banderaInfinita = nivelNuevo(),
          plataformaInfinita = nivelNuevo();
    plataformaNaN.plataformas = {{10, 10}, {NAN, 500}};
    banderaInfinita.bandera = {100, -INFINITY};
    plataformaInfinita.plataformas = {{INFINITY, 0}};
    const Caso casos[] = {
        {plataformaNaN, "la plataforma 2"},
        {banderaInfinita, "la bandera"},
        {plataformaInfinita, "la plataforma 1"},
    };
    for (const Caso& c : casos) {
        const std::string problema = problemaParaEntregar(c.nivel);
        EXPECT_NE(problema.find(c.motivo), std::string::npos) << problema;
        EXPECT_THROW(guardarArchivoNivel("nivel.dat", c.nivel, "copias"), ErrorArchivo) << c.motivo;
        EXPECT_EQ(leer("nivel.dat"), antiguo) << c.motivo;
        EXPECT_FALSE(existe("copias")) << c.motivo;
    }
    EXPECT_EQ(problemaParaEntregar(nivelNuevo()), "");
}

TEST_F(ArchivoEditor, UnFalloAlEscribirDejaTodoComoEstaba) {
    // A folder that does not exist: nothing can be created there.
    EXPECT_THROW(guardarArchivoNivel("no_hay_carpeta/nivel.dat", nivelNuevo(), "copias"),
                 ErrorArchivo);
    EXPECT_FALSE(existe("no_hay_carpeta"));
    // The level's name taken by a folder: refused before anything is written.
    std::filesystem::create_directory("carpeta.dat");
    EXPECT_THROW(guardarArchivoNivel("carpeta.dat", nivelNuevo(), "copias"), ErrorArchivo);
    EXPECT_FALSE(existe("carpeta.dat.tmp"));
    EXPECT_FALSE(existe("copias"));
    EXPECT_TRUE(std::filesystem::is_directory("carpeta.dat"));
}

} // namespace
} // namespace falso
