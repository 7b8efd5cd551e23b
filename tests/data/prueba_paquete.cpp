// Level packs: which squares open, what finishing a level opens, where the pack's progress goes,
// and the refusal, before any window, of a pack that cannot be played. A pack is never written.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/juego.h"
#include "escenario.h"

using namespace falso;
namespace fs = std::filesystem;

namespace {
constexpr const char* PROGRESO = "assets/infoNiveles.dat";
constexpr Vector2 JUGAR = {960, 540};
using Bytes = std::vector<std::uint8_t>;

Vector2 botonNivel(int k) {
    return {400.0f + 240.0f * k + 75.0f, 555.0f};
}

// A level finished at once (its flag where the player starts) and one that is never finished.
const Bytes NIVEL_CORTO = bytesNivel({{300, 700}}, {0, 900});
const Bytes NIVEL_LARGO = bytesNivel({{300, 700}}, {5000, 900});

// Every file under a folder with its bytes, to show nothing in it changed.
std::map<std::string, Bytes> contenido(const fs::path& carpeta) {
    std::map<std::string, Bytes> v;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        v[fs::relative(e.path(), carpeta).string()] = {std::istreambuf_iterator<char>(f), {}};
    }
    return v;
}

// The colours of the four level squares in the last level-select frame drawn: V GREEN, R RED.
std::string casillas() {
    std::string s;
    for (const auto& l : llamadasA("DrawRectangleRec")) {
        if (l.find("GREEN") != std::string::npos) s += 'V';
        if (l.find("RED") != std::string::npos) s += 'R';
    }
    return s.size() < 4 ? s : s.substr(s.size() - 4);
}

std::vector<fs::path> listarCarpeta(const fs::path& carpeta) {
    std::vector<fs::path> v;
    if (!fs::exists(carpeta)) return v;
    for (const auto& e : fs::directory_iterator(carpeta))
        v.push_back(e.path());
    return v;
}

class Paquetes : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        // The shipped levels are there too, never finished at once: a pack that played them
        // instead would show it.
        for (int k = 0; k < NUM_NIVELES; ++k)
            escribir("assets/archivonivel" + std::to_string(k) + ".dat", NIVEL_LARGO);
        fs::create_directories("paquete");
    }
    // A pack of n levels in paquete/, the first `cortos` of them finished at once.
    void hacerPaquete(int n, int cortos) {
        for (int k = 0; k < n; ++k)
            escribir("paquete/archivonivel" + std::to_string(k) + ".dat",
                     k < cortos ? NIVEL_CORTO : NIVEL_LARGO);
    }
    // The one progress file made for the pack, or an empty path.
    fs::path progresoDelPaquete() {
        const auto v = listarCarpeta("progreso");
        return v.size() == 1 ? v[0] : fs::path();
    }
};

// Plays levels 1 to `jugados` one after another from the level select, then quits with P.
void jugarSeguidos(Guion& g, int jugados) {
    g.clic(JUGAR, 0);
    int n = 2;
    for (int k = 0; k < jugados; ++k, n += 2)
        g.clic(botonNivel(k), n);
    g.tecla(KEY_P, n, n + 1);
}
} // namespace

struct CasoPaquete {
    const char* nombre;
    int niveles;      // in the pack
    int jugados;      // levels played in a row from the first, each finished at once
    const char* tras; // the squares after them
    Bytes escrito;    // the pack's progress file
};

class TamanoDePaquete : public Paquetes, public ::testing::WithParamInterface<CasoPaquete> {};

TEST_P(TamanoDePaquete, AbreSusNivelesUnoTrasOtroYGuardaAparte) {
    const CasoPaquete& c = GetParam();
    hacerPaquete(c.niveles, c.niveles);
    const auto paqueteAntes = contenido("paquete");
    const Bytes enviadoAntes = leer(PROGRESO);
    argumentos = {"paquete"};
    jugarSeguidos(guion(), c.jugados);
    ASSERT_EQ(ejecutar(), 0) << errores();
    // One level finished per level played: the pack's, not the shipped ones.
    EXPECT_EQ(contar("EnableCursor"), c.jugados);
    EXPECT_EQ(casillas(), c.tras);
    const fs::path progreso = progresoDelPaquete();
    ASSERT_FALSE(progreso.empty()) << "no progress file under progreso/";
    EXPECT_EQ(leer(progreso.string()), c.escrito);
    EXPECT_EQ(leer(PROGRESO), enviadoAntes) << "the shipped progress changed";
    EXPECT_EQ(contenido("paquete"), paqueteAntes) << "something in the pack was written";
}

INSTANTIATE_TEST_SUITE_P(
    Tamanos, TamanoDePaquete,
    ::testing::Values(
        // A square with no level in the pack stays locked; the last level opens nothing.
        CasoPaquete{"UnoSinJugar", 1, 0, "VRRR", bytesProgreso(1, -1, -1, -1)},
        CasoPaquete{"UnoTerminado", 1, 1, "VRRR", bytesProgreso(1, -1, -1, -1)},
        CasoPaquete{"DosConElPrimero", 2, 1, "VVRR", bytesProgreso(1, 1, -1, -1)},
        CasoPaquete{"DosTerminados", 2, 2, "VVRR", bytesProgreso(1, 1, -1, -1)},
        CasoPaquete{"CuatroConTres", 4, 3, "VVVV", bytesProgreso(1, 1, 1, 1)},
        CasoPaquete{"CuatroTerminados", 4, 4, "VVVV", bytesProgreso(1, 1, 1, 1)}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Paquetes, ElNivelJugadoEsElDelPaquete) {
    // The pack's level 1 is finished at once; the shipped one would not be.
    hacerPaquete(1, 1);
    argumentos = {"paquete"};
    guion().clic(JUGAR, 0).clic(botonNivel(0), 2);
    correrHasta(6);
    EXPECT_EQ(contar("EnableCursor"), 1);
}

// nombre.txt: its first line, trimmed, over the squares of the level select; nothing without it.
TEST_F(Paquetes, ElNombreDelPaqueteSeVeEnLaSeleccion) {
    hacerPaquete(1, 0);
    escribir("paquete/nombre.txt", {' ', 'C', 'u', 'e', 'v', 'a', 's', '\r', '\n', 'x', '\n'});
    argumentos = {"paquete"};
    guion().clic(JUGAR, 0);
    correrHasta(3);
    for (int n = 1; n <= 2; ++n) {
        const auto t = textos(n);
        ASSERT_NE(std::find(t.begin(), t.end(), "ClearBackground(GOLD)"), t.end()) << n;
        const auto nombre = std::count_if(t.begin(), t.end(), [](const std::string& x) {
            return x.rfind("DrawTextEx(", 0) == 0 &&
                   x.find(", \"Cuevas\", ") != std::string::npos &&
                   x.find("BLACK") != std::string::npos;
        });
        EXPECT_EQ(nombre, 1) << "frame " << n;
    }
    for (const auto& x : llamadasA("DrawTextEx"))
        EXPECT_EQ(x.find("\"x\""), std::string::npos) << "only the first line is the name";
}

// A name cut to its 60 bytes where a space falls loses that space too.
TEST_F(Paquetes, ElNombreCortadoNoAcabaEnEspacio) {
    hacerPaquete(1, 0);
    const std::string largo = std::string(58, 'a') + "  bcd";
    escribir("paquete/nombre.txt", Bytes(largo.begin(), largo.end()));
    argumentos = {"paquete"};
    guion().clic(JUGAR, 0);
    correrHasta(3);
    const auto t = textos(2);
    const std::string esperado = ", \"" + std::string(58, 'a') + "\", ";
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [&](const std::string& x) {
                                return x.rfind("DrawTextEx(", 0) == 0 &&
                                       x.find(esperado) != std::string::npos;
                            }),
              1);
}

TEST_F(Paquetes, SinNombreNoSeDibujaNingunTextoEnLaSeleccion) {
    hacerPaquete(1, 0);
    argumentos = {"paquete"};
    guion().clic(JUGAR, 0);
    correrHasta(3);
    EXPECT_TRUE(textos(2).size() > 0);
    for (const auto& t : textos(2))
        EXPECT_EQ(t.rfind("DrawTextEx", 0), std::string::npos) << t;
}

TEST_F(Paquetes, ElProgresoDelPaqueteSigueEnLaSiguientePartida) {
    hacerPaquete(2, 1);
    argumentos = {"paquete"};
    jugarSeguidos(guion(), 1);
    ASSERT_EQ(ejecutar(), 0);
    reiniciar();
    guion().clic(JUGAR, 0).tecla(KEY_P, 2, 3);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(casillas(), "VVRR");
}

TEST_F(Paquetes, UnProgresoQueAbreMasDeLoQueHayDejaCerradasLasCasillasVacias) {
    hacerPaquete(2, 0);
    argumentos = {"paquete"};
    jugarSeguidos(guion(), 0);
    ASSERT_EQ(ejecutar(), 0);
    const fs::path progreso = progresoDelPaquete();
    ASSERT_FALSE(progreso.empty());
    escribir(progreso.string(), bytesProgreso(1, 1, 1, 1));
    reiniciar();
    jugarSeguidos(guion(), 0);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(casillas(), "VVRR");
    EXPECT_EQ(leer(progreso.string()), bytesProgreso(1, 1, -1, -1));
}

TEST_F(Paquetes, ElReinicioDelTituloSoloTocaElProgresoDelPaquete) {
    hacerPaquete(2, 1);
    escribir(PROGRESO, bytesProgreso(1, 1, 1, 1));
    argumentos = {"paquete"};
    jugarSeguidos(guion(), 1);
    ASSERT_EQ(ejecutar(), 0);
    reiniciar();
    guion().clic({1820, 100}, 0).clic(JUGAR, 2).tecla(KEY_P, 4, 5);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(casillas(), "VRRR");
    EXPECT_EQ(leer(progresoDelPaquete().string()), bytesProgreso(1, -1, -1, -1));
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, 1, 1, 1));
}

TEST_F(Paquetes, UnArchivoSueltoEsUnPaqueteDeUno) {
    escribir("suelto.dat", NIVEL_CORTO);
    argumentos = {"suelto.dat"};
    jugarSeguidos(guion(), 1);
    ASSERT_EQ(ejecutar(), 0) << errores();
    EXPECT_EQ(contar("EnableCursor"), 1);
    EXPECT_EQ(casillas(), "VRRR");
    EXPECT_EQ(leer(progresoDelPaquete().string()), bytesProgreso(1, -1, -1, -1));
    EXPECT_EQ(leer("suelto.dat"), NIVEL_CORTO);
}

TEST_F(Paquetes, DosPaquetesDelMismoNombreNoCompartenProgreso) {
    for (const char* c : {"a/mio", "b/mio"}) {
        fs::create_directories(c);
        escribir(std::string(c) + "/archivonivel0.dat", NIVEL_CORTO);
        escribir(std::string(c) + "/archivonivel1.dat", NIVEL_LARGO);
    }
    argumentos = {"a/mio"};
    jugarSeguidos(guion(), 1); // opens level 2 of a/mio only
    ASSERT_EQ(ejecutar(), 0);
    reiniciar();
    argumentos = {"b/mio"};
    jugarSeguidos(guion(), 0);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(casillas(), "VRRR");
    EXPECT_EQ(listarCarpeta("progreso").size(), 2u);
}

// A pack that cannot be played: one line naming the file and the reason, status 1, no window,
// nothing written anywhere.
struct PaqueteMalo {
    const char* nombre;
    std::map<std::string, Bytes> archivos; // under paquete/
    std::string argumento;
    std::string linea;
};

class PaqueteRechazado : public Paquetes, public ::testing::WithParamInterface<PaqueteMalo> {};

TEST_P(PaqueteRechazado, SeRechazaAntesDeAbrirLaVentana) {
    const PaqueteMalo& c = GetParam();
    for (const auto& [nombre, bytes] : c.archivos)
        escribir("paquete/" + nombre, bytes);
    const auto antes = contenido(".");
    argumentos = {c.argumento};
    EXPECT_EQ(ejecutar(), 1);
    // "@/RUTA:" names RUTA in this folder, as the game writes a full path.
    std::string linea = c.linea;
    for (auto p = linea.find("@/"); p != std::string::npos; p = linea.find("@/")) {
        const auto fin = linea.find(':', p);
        const std::string ruta = linea.substr(p + 2, fin - p - 2);
        linea.replace(p, fin - p, (fs::canonical(".") / ruta).lexically_normal().string());
    }
    EXPECT_EQ(errores(), linea + "\n");
    EXPECT_EQ(contar("InitWindow"), 0);
    EXPECT_EQ(salida(), "");
    EXPECT_EQ(contenido("."), antes) << "a file was written";
    EXPECT_FALSE(fs::exists("progreso"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PaqueteRechazado,
    ::testing::Values(
        PaqueteMalo{"NoExiste", {}, "no-esta", "No se puede jugar no-esta: no existe"},
        PaqueteMalo{"SinNiveles",
                    {{"nombre.txt", {'x'}}},
                    "paquete",
                    "No se puede jugar @/paquete: falta archivonivel0.dat, el primer nivel"},
        PaqueteMalo{"SinElPrimero",
                    {{"archivonivel1.dat", NIVEL_CORTO}},
                    "paquete",
                    "No se puede jugar @/paquete: falta archivonivel0.dat, el primer nivel"},
        PaqueteMalo{"ConHueco",
                    {{"archivonivel0.dat", NIVEL_CORTO}, {"archivonivel2.dat", NIVEL_CORTO}},
                    "paquete",
                    "No se puede jugar @/paquete/archivonivel2.dat: falta archivonivel1.dat antes "
                    "que él (los niveles van seguidos desde 0)"},
        PaqueteMalo{"UnQuinto",
                    {{"archivonivel0.dat", NIVEL_CORTO},
                     {"archivonivel1.dat", NIVEL_CORTO},
                     {"archivonivel2.dat", NIVEL_CORTO},
                     {"archivonivel3.dat", NIVEL_CORTO},
                     {"archivonivel4.dat", NIVEL_CORTO}},
                    "paquete",
                    "No se puede jugar @/paquete/archivonivel4.dat: el juego tiene cuatro "
                    "niveles, de archivonivel0.dat a archivonivel3.dat"},
        PaqueteMalo{"UnNivelCortado",
                    {{"archivonivel0.dat", NIVEL_CORTO},
                     {"archivonivel1.dat", Bytes(NIVEL_CORTO.begin(), NIVEL_CORTO.end() - 1)}},
                    "paquete",
                    "No se puede jugar @/paquete/archivonivel1.dat: no es un nivel que el juego "
                    "pueda cargar (cortado o dañado)"},
        PaqueteMalo{"UnNivelVacio",
                    {{"archivonivel0.dat", {}}},
                    "paquete",
                    "No se puede jugar @/paquete/archivonivel0.dat: no es un nivel que el juego "
                    "pueda cargar (cortado o dañado)"},
        PaqueteMalo{"UnaCuentaImposible",
                    {{"archivonivel0.dat", bytesNivel(-1, {}, {0, 900})}},
                    "paquete/archivonivel0.dat",
                    "No se puede jugar @/paquete/archivonivel0.dat: no es un nivel que el juego "
                    "pueda cargar (cortado o dañado)"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Permissions do not stop root: these two run only as a player.
TEST_F(Paquetes, UnaCarpetaQueNoSePuedeLeerSeRechaza) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any folder";
    hacerPaquete(1, 1);
    ::chmod("paquete", 0);
    argumentos = {"paquete"};
    EXPECT_EQ(ejecutar(), 1);
    ::chmod("paquete", 0755);
    EXPECT_EQ(errores().rfind("No se puede jugar " + fs::canonical("paquete").string() +
                                  ": no se puede leer la carpeta",
                              0),
              0u)
        << errores();
    EXPECT_EQ(contar("InitWindow"), 0);
}

TEST_F(Paquetes, UnNivelQueNoSePuedeLeerSeRechaza) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    hacerPaquete(2, 1);
    ::chmod("paquete/archivonivel1.dat", 0);
    argumentos = {"paquete"};
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(errores(), "No se puede jugar " + fs::canonical("paquete").string() +
                             "/archivonivel1.dat: no se puede abrir\n");
    EXPECT_EQ(contar("InitWindow"), 0);
}

struct LineaMala {
    const char* nombre;
    std::vector<std::string> args;
    std::string primera; // the first line on standard error
};

class LineaDeOrdenes : public Paquetes, public ::testing::WithParamInterface<LineaMala> {};

TEST_P(LineaDeOrdenes, UnaLineaQueNoSeEntiendeTerminaConEstadoDos) {
    const ComoPrograma nombre("juego");
    hacerPaquete(1, 1);
    argumentos = GetParam().args;
    EXPECT_EQ(ejecutar(), 2);
    EXPECT_EQ(errores(), GetParam().primera +
                             "\nuso: juego [CARPETA | ARCHIVO.dat | ENLACE] [--grabar ARCHIVO | "
                             "--repetir ARCHIVO]\n     juego --teclas\n     juego --help | "
                             "--version\n");
    EXPECT_EQ(contar("InitWindow"), 0);
    EXPECT_EQ(salida(), "") << "no banner when nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineaDeOrdenes,
    ::testing::Values(
        LineaMala{"DosPaquetes", {"paquete", "paquete"}, "juego: demasiados argumentos"},
        LineaMala{"OpcionDesconocida", {"--volar"}, "juego: opción no reconocida: --volar"},
        LineaMala{"Vacio", {""}, "juego: el argumento está vacío"},
        LineaMala{"RepetirSinArchivo", {"--repetir"}, "juego: a --repetir le falta su ARCHIVO"},
        LineaMala{"GrabarVacio", {"--grabar", ""}, "juego: a --grabar le falta su ARCHIVO"},
        LineaMala{"GrabarDosVeces",
                  {"--grabar", "a.rep", "--grabar", "b.rep"},
                  "juego: opción repetida: --grabar"},
        LineaMala{"GrabarYRepetir",
                  {"--grabar", "a.rep", "--repetir", "b.rep"},
                  "juego: --grabar y --repetir no van juntas"}),
    [](const auto& info) { return std::string(info.param.nombre); });
