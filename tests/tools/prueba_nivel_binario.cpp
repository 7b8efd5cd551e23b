// The binary level form the game reads, the damaged files `nivel` must refuse (each named by
// its byte offset), and the `nivel` command itself on real files.
#include <cerrno>
#include <regex>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nivel_core.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the value low byte first by shifting, so the result is the same whatever the byte order
// of the machine: 0x43C80000 becomes 00 00 C8 43.
void anadir32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A file by hand: count, then float pairs.
Bytes archivo(std::int32_t cuenta, std::initializer_list<float> valores) {
    Bytes b;
    // The count is written as given and never compared with the number of values, which is what
    // lets a case lie about it: archivo(2, {1, 2, 3, 4}) makes 4 + 16 = 20 bytes for a count that
    // asks for 28. A count of -1 becomes FF FF FF FF.
    anadir32(b, static_cast<std::uint32_t>(cuenta));
    // Each float goes in by its bit pattern, so NaN and infinities reach the file intact. The last
    // pair is the flag when the count is honest.
    for (float v : valores)
        anadir32(b, std::bit_cast<std::uint32_t>(v));
    return b;
}

// The expected bytes are spelled out by hand, without archivo(). A change made alike to codificar
// and decodificar would still pass the round trip below, but it would fail here, and level files
// already written would no longer load.
TEST(NivelBinario, DisposicionDeBytes) {
    const Nivel nivel = {{{400.0f, 700.0f}, {-1.5f, 0.0f}}, {5500.0f, 800.0f}};
    const Bytes esperado = {
        0x02, 0x00, 0x00, 0x00,                         // 2 platforms
        0x00, 0x00, 0xC8, 0x43, 0x00, 0x00, 0x2F, 0x44, // 400, 700
        0x00, 0x00, 0xC0, 0xBF, 0x00, 0x00, 0x00, 0x00, // -1.5, 0
        0x00, 0xE0, 0xAB, 0x45, 0x00, 0x00, 0x48, 0x44, // 5500, 800
    };
    EXPECT_EQ(codificar(nivel), esperado);
}

TEST(NivelBinario, LeeLoQueEscribe) {
    // These values are finite but awkward: 0.1 has no exact binary form, -0.0 compares equal to
    // 0.0, 1e-40 is subnormal and 3e38 lies just under the largest float (about 3.4e38).
    const Nivel nivel = {{{400.0f, 700.0f}, {0.1f, -0.0f}, {1e-40f, 3e38f}}, {5500.0f, 800.0f}};
    const Bytes datos = codificar(nivel);
    // Four bytes of count, eight per platform and eight for the flag: with three platforms, 12 +
    // 24 = 36.
    ASSERT_EQ(datos.size(), 12u + 8u * nivel.plataformas.size());
    const LecturaNivel l = decodificar(datos);
    ASSERT_TRUE(l.valida()) << l.errores[0];
    // Back to bytes: bit for bit the same, negative zero and subnormals included.
    EXPECT_EQ(codificar(l.nivel), datos);
}

// A count of zero is valid, so 12 bytes is the smallest good file, and its only pair is read as
// the flag and not as a platform.
TEST(NivelBinario, NivelSinPlataformas) {
    const LecturaNivel l = decodificar(archivo(0, {3000.0f, 900.0f}));
    ASSERT_TRUE(l.valida());
    EXPECT_TRUE(l.nivel.plataformas.empty());
    EXPECT_EQ(l.nivel.bandera.x, 3000.0f);
}

struct CasoBinarioMalo {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits or underscores.
    const char* nombre;
    Bytes datos;
    // A piece of the message, not the whole of it: the test looks for it with find().
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const CasoBinarioMalo& c, std::ostream* os) {
    *os << c.nombre;
}

class NivelBinarioMalo : public testing::TestWithParam<CasoBinarioMalo> {};

TEST_P(NivelBinarioMalo, DiceQueFallaYEnQueByte) {
    const CasoBinarioMalo& c = GetParam();
    const LecturaNivel l = decodificar(c.datos);
    // Both ASSERTs come before errores[0] is searched, so an unexpected success ends the case
    // instead of indexing an empty list. Exactly one message is demanded: a cut file must not also
    // bring complaints about what it holds.
    ASSERT_FALSE(l.valida());
    ASSERT_EQ(l.errores.size(), 1u) << l.errores[0];
    EXPECT_NE(l.errores[0].find(c.error), std::string::npos) << l.errores[0];
}

const float NAN_F = std::numeric_limits<float>::quiet_NaN();
const float INF_F = std::numeric_limits<float>::infinity();

// A count of n asks for 4 + 8n + 8 bytes. A cut is reported at the offset where the file ends (20
// for FaltaUnaPlataforma), and surplus at the offset where the flag ends: for SobranBytes 4 + 8 +
// 8 = 20, with 24 bytes present. Platforms are numbered from 1 in messages, so the NaN at 4 + 8 =
// 12 belongs to platform 2. CuentaEnorme needs 64-bit arithmetic: 17179869188 cut to 32 bits is 4,
// and the 12-byte file would then seem too long instead of too short.
const CasoBinarioMalo CASOS_BINARIO_MALO[] = {
    {"Vacio", {}, "archivo vacío"},
    {"CuentaCortada", {0x01, 0x00}, "byte 2: archivo cortado"},
    {"SinBandera", archivo(0, {}), "byte 4: archivo cortado: 0 plataformas piden 12 bytes y hay 4"},
    {"BanderaCortada", archivo(0, {1.0f}), "byte 8: archivo cortado"},
    {"FaltaUnaPlataforma", archivo(2, {1, 2, 3, 4}),
     "byte 20: archivo cortado: 2 plataformas piden 28 bytes y hay 20"},
    {"CuentaNegativa", archivo(-1, {1, 2}), "byte 0: número de plataformas negativo (-1)"},
    {"CuentaEnorme", archivo(std::numeric_limits<std::int32_t>::max(), {1, 2}),
     "2147483647 plataformas piden 17179869188 bytes y hay 12"},
    {"SobranBytes", archivo(1, {1, 2, 3, 4, 5}), "byte 20: sobran 4 bytes tras la bandera"},
    {"CuentaCorta", archivo(0, {1, 2, 3, 4}), "byte 12: sobran 8 bytes"},
    {"NaNEnPlataforma", archivo(2, {1, 2, NAN_F, 4, 5, 6}),
     "byte 12: la plataforma 2 tiene x no finita (nan)"},
    {"InfinitoEnBandera", archivo(1, {1, 2, 5, -INF_F}),
     "byte 16: la bandera tiene y no finita (-inf)"},
};

// Names each case after its nombre, as in Casos/NivelBinarioMalo.DiceQueFallaYEnQueByte/Vacio; the
// default would be a bare index that shifts when a case is inserted.
INSTANTIATE_TEST_SUITE_P(Casos, NivelBinarioMalo, testing::ValuesIn(CASOS_BINARIO_MALO),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Unlike a wrong size, bad coordinates are all reported together, in file order. The values sit at
// bytes 4, 8, 12 and 16, and the finite 5 at byte 12 gives no message.
TEST(NivelBinario, InformaDeCadaCoordenadaNoFinita) {
    const LecturaNivel l = decodificar(archivo(1, {NAN_F, INF_F, 5, NAN_F}));
    ASSERT_EQ(l.errores.size(), 3u);
    EXPECT_NE(l.errores[0].find("byte 4:"), std::string::npos);
    EXPECT_NE(l.errores[1].find("byte 8:"), std::string::npos);
    EXPECT_NE(l.errores[2].find("byte 16:"), std::string::npos);
}

// The command on real files in a scratch folder of its own.
class OrdenNivel : public testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the test's name so that tests run at the same time in separate
        // processes don't touch each other's files. The name of a parameterised test contains a
        // slash, which makes this a nested path; create_directories makes both levels.
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("prueba_nivel_" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left: several tests assert that an output file
        // does not exist, and a stale one would fail them.
        std::filesystem::remove_all(carpeta_);
        std::filesystem::create_directories(carpeta_);
        // Messages name the program as it was started: here, as the built tool.
        nombreAnterior_ = program_invocation_short_name;
        // This glibc global belongs to the whole process, so TearDown puts the old pointer back.
        // The cast only drops const from a literal, which must not be written through.
        program_invocation_short_name = const_cast<char*>("nivel");
    }
    void TearDown() override {
        program_invocation_short_name = nombreAnterior_;
        std::filesystem::remove_all(carpeta_);
    }
    // The pointer found by SetUp, kept only to be restored; the fixture doesn't own the text.
    char* nombreAnterior_ = nullptr;

    std::string ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }

    void escribir(const std::string& nombre, const std::string& contenido) const {
        // The temporary stream is closed at the end of the statement, so the contents are in the
        // file before a command opens it. It creates no folders: a nombre with a subfolder needs
        // that folder made first.
        std::ofstream(ruta(nombre), std::ios::binary) << contenido;
    }
    void escribir(const std::string& nombre, const Bytes& contenido) const {
        std::ofstream(ruta(nombre), std::ios::binary)
            .write(reinterpret_cast<const char*>(contenido.data()),
                   static_cast<std::streamsize>(contenido.size()));
    }
    // A file that can't be opened comes back empty, and two such files would compare equal. That
    // is why tests comparing files also check a size or the command's status.
    Bytes leer(const std::string& nombre) const {
        std::ifstream f(ruta(nombre), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Runs the command in this process, with the arguments that would follow the program name.
    // Both streams are emptied first, so they hold the output of the last call alone; whatever a
    // test needs later has to be copied out before calling again. The status is 0 for success, 1
    // for a file that fails and 2 for wrong usage.
    int ejecutar(std::vector<std::string> args) {
        salida_.str("");
        errores_.str("");
        return ejecutarNivel(args, salida_, errores_);
    }

    std::filesystem::path carpeta_;
    std::ostringstream salida_, errores_;
};

TEST_F(OrdenNivel, CompilarVolcarYCompilarOtraVezDaLosMismosBytes) {
    // 0.3 and 1e-3 have no exact float, so the second compilation gives equal bytes only if the
    // dump prints enough digits.
    escribir("n.txt", "# ejemplo\nplataforma 400 700\nplataforma 0.3 1e-3\nbandera 5500 800\n");
    ASSERT_EQ(ejecutar({"compilar", ruta("n.txt"), ruta("n.dat")}), 0) << errores_.str();
    EXPECT_EQ(leer("n.dat").size(), 28u);

    ASSERT_EQ(ejecutar({"volcar", ruta("n.dat")}), 0) << errores_.str();
    // Saved before the next ejecutar(), which empties salida_.
    escribir("volcado.txt", salida_.str());
    ASSERT_EQ(ejecutar({"compilar", ruta("volcado.txt"), ruta("otra.dat")}), 0);
    EXPECT_EQ(leer("otra.dat"), leer("n.dat"));

    ASSERT_EQ(ejecutar({"comprobar", ruta("n.dat")}), 0);
    EXPECT_NE(salida_.str().find("correcto: 2 plataformas, bandera en (5500, 800)"),
              std::string::npos)
        << salida_.str();
}

TEST_F(OrdenNivel, CompilarUnTextoMaloNoEscribeNadaYNombraArchivoYLinea) {
    // The fault is on the second line, after a good platform, so the test also shows that a partly
    // read level leaves no output file behind.
    escribir("malo.txt", "plataforma 1 2\nbandera 3\n");
    EXPECT_EQ(ejecutar({"compilar", ruta("malo.txt"), ruta("malo.dat")}), 1);
    EXPECT_FALSE(std::filesystem::exists(ruta("malo.dat")));
    EXPECT_NE(errores_.str().find(ruta("malo.txt") + ": línea 2: falta la coordenada y"),
              std::string::npos)
        << errores_.str();
}

TEST_F(OrdenNivel, ComprobarYVolcarRechazanUnArchivoDanado) {
    // Three platforms ask for 4 + 24 + 8 = 36 bytes and the file has 20, so the cut is at byte 20.
    // The platforms that are there must not be dumped: standard output stays empty.
    escribir("cortado.dat", archivo(3, {1, 2, 3, 4}));
    for (const char* orden : {"comprobar", "volcar"}) {
        EXPECT_EQ(ejecutar({orden, ruta("cortado.dat")}), 1) << orden;
        EXPECT_TRUE(salida_.str().empty()) << orden;
        EXPECT_NE(errores_.str().find("byte 20: archivo cortado"), std::string::npos)
            << errores_.str();
    }
}

TEST_F(OrdenNivel, UnAvisoNoImpideCompilar) {
    // This flag is 10 away from the player's start at (0, 900) on both axes, close enough for a
    // warning. Warnings go to standard error and leave the status at 0, and the file is written.
    escribir("cerca.txt", "bandera 10 890\n");
    EXPECT_EQ(ejecutar({"compilar", ruta("cerca.txt"), ruta("cerca.dat")}), 0);
    EXPECT_NE(errores_.str().find("aviso:"), std::string::npos);
    EXPECT_EQ(leer("cerca.dat").size(), 12u);
}

TEST_F(OrdenNivel, ArchivoQueNoExiste) {
    EXPECT_EQ(ejecutar({"comprobar", ruta("no_existe.dat")}), 1);
    EXPECT_NE(errores_.str().find("no se puede leer"), std::string::npos);
    // When the input can't be read the output must not be created, not even empty.
    EXPECT_EQ(ejecutar({"compilar", ruta("no_existe.txt"), ruta("x.dat")}), 1);
    EXPECT_FALSE(std::filesystem::exists(ruta("x.dat")));
}

TEST_F(OrdenNivel, NoSePuedeEscribirLaSalida) {
    // The level itself is good, so the failure can only come from the output, whose parent folders
    // do not exist.
    escribir("n.txt", "bandera 3000 900\n");
    EXPECT_EQ(ejecutar({"compilar", ruta("n.txt"), ruta("falta/carpeta/n.dat")}), 1);
    EXPECT_NE(errores_.str().find("no se puede escribir"), std::string::npos);
}

// --help and --version: on standard output, status 0, under the name the tool was started by;
// either of them with anything else is a usage error.
TEST_F(OrdenNivel, AyudaYVersion) {
    // Replaces the name set by SetUp, to show that messages follow it. TearDown restores the
    // original even if a check here fails.
    program_invocation_short_name = const_cast<char*>("plataformas-nivel");
    EXPECT_EQ(ejecutar({"--version"}), 0);
    EXPECT_TRUE(
        std::regex_match(salida_.str(), std::regex("plataformas-nivel [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << salida_.str();
    EXPECT_EQ(errores_.str(), "");
    EXPECT_EQ(ejecutar({"--help"}), 0);
    const std::string ayuda = salida_.str();
    EXPECT_EQ(errores_.str(), "");
    for (const char* linea :
         {"uso: plataformas-nivel compilar ENTRADA.txt SALIDA.dat\n",
          "\n     plataformas-nivel volcar ARCHIVO.dat\n",
          "\n     plataformas-nivel comprobar ARCHIVO.dat|CARPETA\n",
          "\n     plataformas-nivel --help | --version\n",
          // The commands' own help keeps its words, "nivel" among them.
          "\ncompilar   convierte el texto de un nivel en el archivo que lee el juego\n",
          "\n--help     muestra esta ayuda y termina\n",
          "\n--version  muestra la versión y termina\n"})
        EXPECT_NE(ayuda.find(linea), std::string::npos) << linea << "\n" << ayuda;
    // rfind with position 0 can match only at the very start, so this means "begins with". The
    // loop above can't tell, since its first line has no leading newline to tie it to a line
    // start.
    EXPECT_EQ(ayuda.rfind("uso: ", 0), 0u) << ayuda;
    for (const std::vector<std::string>& mal : std::vector<std::vector<std::string>>{
             {"--version", "x"}, {"--help", "--version"}, {"-v"}}) {
        EXPECT_EQ(ejecutar(mal), 2) << mal[0];
        EXPECT_EQ(salida_.str(), "");
        EXPECT_NE(errores_.str().find("uso: plataformas-nivel"), std::string::npos);
    }
}

TEST_F(OrdenNivel, UsoIncorrecto) {
    // No arguments, too few, too many and an unknown command. The files named need not exist:
    // status 2, and not the 1 of an unreadable file, shows that the arguments are judged first.
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"compilar", "solo_entrada.txt"},
        {"volcar"},
        {"comprobar", "a.dat", "b.dat"},
        {"convertir", "a.txt"},
    };
    for (const auto& args : casos) {
        EXPECT_EQ(ejecutar(args), 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(errores_.str().find("uso: nivel"), std::string::npos);
    }
}

} // namespace

// `comprobar` on a pack folder: every level reported, the folder's own faults too.
struct CasoPaqueteComprobado {
    const char* nombre;
    std::vector<std::pair<std::string, Bytes>> archivos; // in the pack folder
    // One fault, in a level or in the folder, is enough for 1, even when other levels are reported
    // as correct.
    int estado;
    std::vector<std::string> correctos; // files reported as correct, in order
    std::string error;                  // a piece of standard error, or empty for none
};

namespace {
// Adds the parameter through WithParamInterface because OrdenNivel is already a testing::Test;
// TestWithParam would bring in a second copy of that base.
class ComprobarPaquete : public OrdenNivel,
                         public testing::WithParamInterface<CasoPaqueteComprobado> {};
} // namespace

TEST_P(ComprobarPaquete, InformaDeCadaNivel) {
    const auto& c = GetParam();
    std::filesystem::create_directories(ruta("paquete"));
    for (const auto& [nombre, bytes] : c.archivos)
        escribir("paquete/" + nombre, bytes);
    EXPECT_EQ(ejecutar({"comprobar", ruta("paquete")}), c.estado) << errores_.str();
    // Every correct level in the table is BUENO, so its line can be built from the file name
    // alone. The comparison is exact: it fixes the order of the levels and proves that a damaged
    // one leaves nothing on standard output.
    std::string esperada;
    for (const std::string& archivo : c.correctos)
        esperada += ruta("paquete") + "/" + archivo + ": correcto: 0 plataformas, bandera en " +
                    "(3000, 900)\n";
    EXPECT_EQ(salida_.str(), esperada);
    if (c.error.empty())
        EXPECT_EQ(errores_.str(), "");
    else
        EXPECT_NE(errores_.str().find(c.error), std::string::npos) << errores_.str();
}

const Bytes BUENO = archivo(0, {3000, 900});
// Claims two platforms but holds a single pair: 12 bytes where 28 are asked for, hence "byte 12"
// in the message.
const Bytes CORTADO = archivo(2, {3000, 900});

// Faults of the folder don't hide its levels: with a gap, without the first level or with a fifth
// one, each good file is still listed as correct while the status is 1. DosNiveles shows that
// fewer than four levels are enough and that nombre.txt is not taken for a level.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprobarPaquete,
    testing::Values(
        CasoPaqueteComprobado{"DosNiveles",
                              {{"archivonivel0.dat", BUENO},
                               {"archivonivel1.dat", BUENO},
                               {"nombre.txt", {'m', 'i', 'o'}}},
                              0,
                              {"archivonivel0.dat", "archivonivel1.dat"},
                              ""},
        CasoPaqueteComprobado{
            "CuatroNiveles",
            {{"archivonivel0.dat", BUENO},
             {"archivonivel1.dat", BUENO},
             {"archivonivel2.dat", BUENO},
             {"archivonivel3.dat", BUENO}},
            0,
            {"archivonivel0.dat", "archivonivel1.dat", "archivonivel2.dat", "archivonivel3.dat"},
            ""},
        CasoPaqueteComprobado{"UnNivelDanado",
                              {{"archivonivel0.dat", BUENO},
                               {"archivonivel1.dat", CORTADO},
                               {"archivonivel2.dat", BUENO}},
                              1,
                              {"archivonivel0.dat", "archivonivel2.dat"},
                              "archivonivel1.dat: byte 12: archivo cortado"},
        CasoPaqueteComprobado{"ConHueco",
                              {{"archivonivel0.dat", BUENO}, {"archivonivel2.dat", BUENO}},
                              1,
                              {"archivonivel0.dat", "archivonivel2.dat"},
                              "archivonivel2.dat: falta archivonivel1.dat antes que él"},
        CasoPaqueteComprobado{"SinElPrimero",
                              {{"archivonivel1.dat", BUENO}},
                              1,
                              {"archivonivel1.dat"},
                              "falta archivonivel0.dat, el primer nivel"},
        CasoPaqueteComprobado{"Vacio", {}, 1, {}, "falta archivonivel0.dat, el primer nivel"},
        CasoPaqueteComprobado{"UnQuinto",
                              {{"archivonivel0.dat", BUENO},
                               {"archivonivel1.dat", BUENO},
                               {"archivonivel2.dat", BUENO},
                               {"archivonivel3.dat", BUENO},
                               {"archivonivel4.dat", BUENO}},
                              1,
                              {"archivonivel0.dat", "archivonivel1.dat", "archivonivel2.dat",
                               "archivonivel3.dat", "archivonivel4.dat"},
                              "archivonivel4.dat: el juego tiene cuatro niveles"}),
    [](const auto& info) { return std::string(info.param.nombre); });
