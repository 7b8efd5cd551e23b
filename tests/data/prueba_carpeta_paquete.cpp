// The pack folder's rule shared by the game and the level tool: which names are level files,
// which sets of levels make a pack, and reading a folder's level numbers.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "nucleo/carpeta_paquete.h"

namespace fs = std::filesystem;

namespace {
using F = FaltaPaquete;
// The kind comes first and a level number second in a fault, so a row reads F{HUECO, 3}.
constexpr auto SIN_PRIMERO = TipoFaltaPaquete::SinPrimero;
constexpr auto DE_MAS = TipoFaltaPaquete::DeMas;
constexpr auto HUECO = TipoFaltaPaquete::Hueco;

// A number of -1 means the name is no level file; 0 cannot serve for that, since level 0 is a real
// level.
struct CasoNombre {
    const char* nombre;
    int numero;
};

class NombreDeNivel : public ::testing::TestWithParam<CasoNombre> {};

// The name is printed on failure because this suite gives no name generator, so gtest labels its
// cases only by index.
TEST_P(NombreDeNivel, DaSuNumeroOMenosUno) {
    EXPECT_EQ(numeroNivelPaquete(GetParam().nombre), GetParam().numero) << GetParam().nombre;
}

// The whole name has to match, letter case included: text before it, text after .dat or another
// extension gives -1. So do the sign and the space that a lenient integer parser such as strtol
// would accept. Refusing 01 and 00 leaves each number one spelling, so two files cannot claim the
// same level.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombreDeNivel,
    ::testing::Values(CasoNombre{"archivonivel0.dat", 0}, CasoNombre{"archivonivel3.dat", 3},
                      CasoNombre{"archivonivel12.dat", 12}, CasoNombre{"archivonivel999.dat", 999},
                      CasoNombre{"archivonivel1000.dat", -1}, // past three digits
                      CasoNombre{"archivonivel01.dat", -1},   // a leading zero
                      CasoNombre{"archivonivel00.dat", -1}, CasoNombre{"archivonivel.dat", -1},
                      CasoNombre{"archivonivel-1.dat", -1}, CasoNombre{"archivonivel+1.dat", -1},
                      CasoNombre{"archivonivel 1.dat", -1}, CasoNombre{"archivonivel1.txt", -1},
                      CasoNombre{"archivonivel1.dat.bak", -1}, CasoNombre{"Archivonivel1.dat", -1},
                      CasoNombre{"xarchivonivel1.dat", -1}, CasoNombre{"nombre.txt", -1},
                      CasoNombre{"", -1}));

// Goes through the whole accepted range, one to three digits, so the function that writes names
// and the one that reads them cannot drift apart. ASSERT stops at the first mismatch instead of
// printing up to a thousand.
TEST(NombreDeNivel, CadaNumeroVuelveDeSuNombre) {
    for (int k = 0; k <= 999; ++k)
        ASSERT_EQ(numeroNivelPaquete(nombreNivelPaquete(k)), k) << nombreNivelPaquete(k);
}

// The pack's name from its nombre.txt line: trimmed, and cut to 60 bytes only between
// characters ("é" is 2 bytes, "€" 3), never ending on a space.
struct CasoNombrePaquete {
    // The raw line may still hold the \r of a Windows line ending, which counts as space to trim.
    std::string linea;
    std::string nombre;
};

class NombreDePaquete : public ::testing::TestWithParam<CasoNombrePaquete> {};

TEST_P(NombreDePaquete, EsLaLineaRecortadaSinPartirCaracteres) {
    EXPECT_EQ(nombreDePaquete(GetParam().linea), GetParam().nombre) << GetParam().linea;
}

// Two bytes below the limit, one below and exactly on it, so that a character of 2 or 3 bytes
// added after them ends on byte 60 or straddles it.
const std::string A58(58, 'a'), A59(59, 'a'), A60(60, 'a');

// The limit counts bytes, not letters. 58 a's and "é" make 60 and stay whole; 59 and "é" make 61,
// so the cut would split the "é" and it goes entirely, leaving 59. With 58 a's, a space and "é",
// also 61 bytes, dropping the "é" leaves a space at the end, which goes too, giving 58. Trimming
// therefore has to happen both before and after the cut.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombreDePaquete,
    ::testing::Values(CasoNombrePaquete{"Cuevas", "Cuevas"},
                      CasoNombrePaquete{" \t Cuevas hondas \r", "Cuevas hondas"},
                      CasoNombrePaquete{"", ""}, CasoNombrePaquete{" \t\r", ""},
                      CasoNombrePaquete{"Montaña", "Montaña"},
                      CasoNombrePaquete{A60, A60},                // exactly at the limit
                      CasoNombrePaquete{A60 + "b", A60},          // one byte over
                      CasoNombrePaquete{A58 + "  bcd", A58},      // the cut ends on spaces
                      CasoNombrePaquete{A58 + "é", A58 + "é"},    // a character up to the limit
                      CasoNombrePaquete{A59 + "é", A59},          // one across it
                      CasoNombrePaquete{A58 + "€", A58},          // three bytes across it
                      CasoNombrePaquete{A58 + " é", A58},         // then a space before it
                      CasoNombrePaquete{"  " + A60 + "b  ", A60}, // trimmed before the cut
                      // bytes that are no text at all: no character start to cut at, no name
                      CasoNombrePaquete{std::string(70, '\x80'), ""}));

// The case's name becomes part of the gtest test name, so it must be unique and made of letters
// and digits only. The numbers in each row are in ascending order, as leerNumerosCarpeta returns
// them.
struct CasoRegla {
    const char* nombre;
    std::vector<int> numeros;
    // Compared as a whole vector, so the order counts: the missing first level, then the others by
    // ascending number.
    std::vector<FaltaPaquete> faltas;
    // Length of the unbroken run that starts at 0: {0, 1, 3} gives 2, and {2, 3} gives 0 because
    // the run never starts.
    int seguidos;
};

class Regla : public ::testing::TestWithParam<CasoRegla> {};

TEST_P(Regla, DaLasFaltasEnOrdenYLosNivelesSeguidos) {
    const ReglaPaquete regla = aplicarReglaPaquete(GetParam().numeros);
    EXPECT_EQ(regla.faltas, GetParam().faltas);
    EXPECT_EQ(regla.seguidos, GetParam().seguidos);
    // Ties valido() to the list of faults, so a pack cannot be called valid while it reports one.
    EXPECT_EQ(regla.valido(), GetParam().faltas.empty());
}

// A gap is reported with the number found after it, not the one missing: {0, 2} gives HUECO 2. It
// is reported once, so the 3 in {0, 2, 3} adds nothing. Numbers from 4 up give DE_MAS and no
// HUECO, even after a gap, as 7 does after 0. The run is not capped by that: 0 to 4 counts 5
// although 4 is too many. An empty set has only SIN_PRIMERO.
INSTANTIATE_TEST_SUITE_P(
    Casos, Regla,
    ::testing::Values(
        CasoRegla{"Uno", {0}, {}, 1}, CasoRegla{"Cuatro", {0, 1, 2, 3}, {}, 4},
        CasoRegla{"Vacio", {}, {F{SIN_PRIMERO, 0}}, 0},
        CasoRegla{"SinElPrimero", {1}, {F{SIN_PRIMERO, 0}, F{HUECO, 1}}, 0},
        CasoRegla{"SinElPrimeroYSeguidos", {2, 3}, {F{SIN_PRIMERO, 0}, F{HUECO, 2}}, 0},
        CasoRegla{"UnHueco", {0, 2}, {F{HUECO, 2}}, 1},
        CasoRegla{"DosHuecos", {0, 2, 3}, {F{HUECO, 2}}, 1},
        CasoRegla{"HuecoTrasVarios", {0, 1, 3}, {F{HUECO, 3}}, 2},
        CasoRegla{"UnQuinto", {0, 1, 2, 3, 4}, {F{DE_MAS, 4}}, 5},
        CasoRegla{"UnQuintoLejano", {0, 7}, {F{DE_MAS, 7}}, 1},
        CasoRegla{
            "DeTodo", {1, 3, 5}, {F{SIN_PRIMERO, 0}, F{HUECO, 1}, F{HUECO, 3}, F{DE_MAS, 5}}, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Works on a real folder. The process id in its name keeps test programs running at the same time
// apart; tests within one process reuse the path, so each must start and end without it.
class Carpeta : public ::testing::Test {
  protected:
    void SetUp() override {
        raiz = fs::temp_directory_path() / ("carpeta_paquete_" + std::to_string(::getpid()));
        // A run that was killed skips TearDown, and its process id can come round again; files
        // left there would add numbers to the results.
        fs::remove_all(raiz);
        fs::create_directories(raiz);
    }
    void TearDown() override { fs::remove_all(raiz); }
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // read. One byte is enough because these tests depend on names, not on level contents.
    void crear(const std::string& nombre) { std::ofstream(raiz / nombre) << "x"; }
    fs::path raiz;
};

// Files are created out of order, and a directory iterator promises no order either, so the result
// has to be sorted. It is sorted by value: as text, 10 would come before 3.
TEST_F(Carpeta, DaLosNumerosDeSusNivelesEnOrdenYNadaMas) {
    for (const char* nombre : {"archivonivel3.dat", "nombre.txt", "archivonivel0.dat",
                               "archivonivel01.dat", "archivonivel10.dat", "notas.dat"})
        crear(nombre);
    // The name goes on after .dat, so the name rule alone leaves it out.
    fs::create_directory(raiz / "archivonivel1.dat.d");
    const NumerosCarpeta leidos = leerNumerosCarpeta(raiz);
    EXPECT_FALSE(leidos.error);
    EXPECT_EQ(leidos.numeros, (std::vector<int>{0, 3, 10}));
}

// An absent folder also gives an empty list, so a caller must look at error before taking the list
// to mean a folder without levels.
TEST_F(Carpeta, UnaCarpetaQueNoEstaNoSePuedeAbrir) {
    const NumerosCarpeta leidos = leerNumerosCarpeta(raiz / "no-esta");
    EXPECT_TRUE(leidos.error);
    EXPECT_TRUE(leidos.alAbrir);
    EXPECT_TRUE(leidos.numeros.empty());
}

// The one read every program makes of a pack folder: numbers, rule and name together.
TEST_F(Carpeta, SeLeeEnteraDeUnaVez) {
    for (const char* nombre : {"archivonivel0.dat", "archivonivel1.dat", "archivonivel3.dat"})
        crear(nombre);
    // Only the first line is the name, and it is trimmed; the second must not leak into it.
    std::ofstream(raiz / "nombre.txt") << "  Castillo  \nsegunda línea\n";
    const CarpetaPaquete leida = leerCarpetaPaquete(raiz);
    EXPECT_FALSE(leida.leidos.error);
    EXPECT_EQ(leida.leidos.numeros, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(leida.regla.seguidos, 2);
    EXPECT_EQ(leida.regla.faltas, (std::vector<FaltaPaquete>{{HUECO, 3}}));
    EXPECT_EQ(leida.nombre, "Castillo");
}

// A missing nombre.txt gives an empty name, not a failure. With no folder at all the rest of the
// result is still filled in, with a run of 0.
TEST_F(Carpeta, SinNombreNiCarpetaNoHayNombre) {
    crear("archivonivel0.dat");
    EXPECT_EQ(leerCarpetaPaquete(raiz).nombre, "");
    const CarpetaPaquete ausente = leerCarpetaPaquete(raiz / "no-esta");
    EXPECT_TRUE(ausente.leidos.alAbrir);
    EXPECT_EQ(ausente.regla.seguidos, 0);
    EXPECT_EQ(ausente.nombre, "");
}
} // namespace
