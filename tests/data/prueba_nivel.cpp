// The level loader: the file format read into Nivel, every way a file can be short or damaged,
// the missing file, reloading, and the same loads driven through the level select.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <cstring>
#include <limits>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "data/nivel.h"
#include "escenario.h"

using namespace falso;

namespace {
constexpr const char* ERROR_ABRIR = "ERROR AL ABRIR ARCHIVO";
constexpr const char* ERROR_CARGAR = "Error al cargar plataformas\n";
constexpr const char* AVISO_CORTO = "Error al leer plataformas\n";
constexpr Vector2 JUGAR = {960, 540};

const std::vector<Vector2> TRES = {{100, 700}, {-20.5f, 650}, {2500, -3}};
constexpr Vector2 BANDERA = {3000, 850};

std::string archivoDe(int n) {
    return "assets/archivonivel" + std::to_string(n - 1) + ".dat";
}
std::string completo(int n) {
    return (std::filesystem::current_path() / archivoDe(n)).lexically_normal().string();
}
// The loader's fatal messages: the game's own text, then the file by its full path.
std::string errorAbrir(int n) {
    return std::string(ERROR_ABRIR) + "\nNo se puede abrir " + completo(n) +
           ": no existe. El juego lee sus datos de assets/ en la carpeta donde se arranca: "
           "arráncalo desde su carpeta, la que tiene assets/\n";
}
std::string errorCargar(int n) {
    return ERROR_CARGAR + ("El archivo de nivel " + completo(n) + " está cortado o dañado\n");
}
Vector2 botonNivel(int k) {
    return {400.0f + 240.0f * k + 75.0f, 555.0f};
}

bool igual(Vector2 a, Vector2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class PruebaNivel : public Escenario {
  protected:
    // A context as the level select leaves it: page 4 of some earlier level, no level yet.
    std::unique_ptr<Juego> contexto() {
        auto j = std::make_unique<Juego>();
        j->partida.nPantalla = 4;
        j->escenas.enSeleccionNivel = true;
        return j;
    }
    // Loads and returns the fatal message, or "" when the load succeeded.
    std::string cargar(Juego& j, int n) {
        try {
            cargarNivel(j, n);
        } catch (const ErrorFatal& e) {
            return e.what();
        }
        return "";
    }
    void limpiarErrores() {
        errorEstandar.str("");
        errorEstandar.vaciados.clear();
    }
};
using CargaNivel = PruebaNivel;
using Bytes = std::vector<std::uint8_t>;
} // namespace

TEST_F(CargaNivel, TresPlataformasEnOrdenYLaBandera) {
    escribir(archivoDe(3), bytesNivel(TRES, BANDERA));
    auto j = contexto();
    ASSERT_EQ(cargar(*j, 3), "");
    ASSERT_EQ(static_cast<int>(j->partida.nivel.plataformas.size()), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(igual(aVector(j->partida.nivel.plataformas[i]), TRES[i])) << i;
    EXPECT_TRUE(igual(aVector(j->partida.nivel.bandera), BANDERA));
    EXPECT_EQ(j->partida.nPantalla, 1);
    EXPECT_EQ(j->partida.nivelActual, 3);
    // The loader sets no scene's flag: the shell starts play once the level is in.
    EXPECT_FALSE(j->escenas.jugando);
    EXPECT_TRUE(j->escenas.enSeleccionNivel);
    EXPECT_EQ(errores(), "");
}

// Each level number reads its own file, counted from 0.
class NumeroDeNivel : public PruebaNivel, public ::testing::WithParamInterface<int> {};

TEST_P(NumeroDeNivel, LeeSuArchivo) {
    for (int n = 1; n <= NUM_NIVELES; ++n) {
        std::vector<Vector2> plataformas(static_cast<std::size_t>(n), Vector2{10.0f * n, 500});
        escribir(archivoDe(n), bytesNivel(plataformas, {100.0f * n, 800}));
    }
    const int n = GetParam();
    auto j = contexto();
    ASSERT_EQ(cargar(*j, n), "");
    EXPECT_EQ(static_cast<int>(j->partida.nivel.plataformas.size()), n);
    EXPECT_EQ(aVector(j->partida.nivel.bandera).x, 100.0f * n);
    EXPECT_EQ(j->partida.nivelActual, n);
}

INSTANTIATE_TEST_SUITE_P(DelUnoAlCuatro, NumeroDeNivel, ::testing::Range(1, NUM_NIVELES + 1));

TEST_F(CargaNivel, CuentaCeroEsUnNivelSoloConBandera) {
    escribir(archivoDe(1), bytesNivel({}, {640, 820}));
    ASSERT_EQ(leer(archivoDe(1)).size(), 12u);
    auto j = contexto();
    ASSERT_EQ(cargar(*j, 1), "");
    EXPECT_EQ(static_cast<int>(j->partida.nivel.plataformas.size()), 0);
    EXPECT_TRUE(igual(aVector(j->partida.nivel.bandera), {640, 820}));
    EXPECT_EQ(j->partida.nivelActual, 1);
}

TEST_F(CargaNivel, LosBytesDeMasNoCuentanYLosValoresNoSeValidan) {
    const std::vector<Vector2> raras = {{-5000, std::numeric_limits<float>::infinity()},
                                        {std::numeric_limits<float>::quiet_NaN(), -1e30f}};
    auto bytes = bytesNivel(raras, {-1, -1});
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    escribir(archivoDe(2), bytes);
    auto j = contexto();
    ASSERT_EQ(cargar(*j, 2), "");
    ASSERT_EQ(static_cast<int>(j->partida.nivel.plataformas.size()), 2);
    EXPECT_TRUE(igual(aVector(j->partida.nivel.plataformas[0]), raras[0]));
    EXPECT_TRUE(
        igual(aVector(j->partida.nivel.plataformas[1]), raras[1])); // NaN compared bit for bit
    EXPECT_TRUE(igual(aVector(j->partida.nivel.bandera), {-1, -1}));
}

TEST_F(CargaNivel, UnArchivoCortadoEnCualquierByteEsUnErrorDeLectura) {
    const auto entero = bytesNivel(TRES, BANDERA);
    // From the empty file (not a missing one) to the file one byte short.
    for (std::size_t largo = 0; largo < entero.size(); ++largo) {
        SCOPED_TRACE("largo " + std::to_string(largo));
        escribir(archivoDe(1), Bytes(entero.begin(), entero.begin() + largo));
        limpiarErrores();
        auto j = contexto();
        EXPECT_EQ(cargar(*j, 1), errorCargar(1));
        EXPECT_EQ(errores(), AVISO_CORTO);
        ASSERT_FALSE(errorEstandar.vaciados.empty());
        EXPECT_EQ(errorEstandar.vaciados.back(), errores().size()); // flushed
        EXPECT_FALSE(j->escenas.jugando);
        EXPECT_EQ(j->partida.nivelActual, NIVEL_NINGUNO);
        EXPECT_EQ(j->partida.nPantalla, 1);
    }
}

// A count the file cannot hold is refused before anything is allocated.
class CuentaImposible : public PruebaNivel, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(CuentaImposible, SeRechazaComoArchivoCorto) {
    escribir(archivoDe(1), bytesNivel(GetParam(), TRES, BANDERA));
    auto j = contexto();
    EXPECT_EQ(cargar(*j, 1), errorCargar(1));
    EXPECT_EQ(errores(), AVISO_CORTO);
    EXPECT_TRUE(j->partida.nivel.plataformas.empty());
    EXPECT_FALSE(j->escenas.jugando);
}

INSTANTIATE_TEST_SUITE_P(Cuentas, CuentaImposible,
                         ::testing::Values(-1, std::numeric_limits<std::int32_t>::min(), 1000000000,
                                           std::numeric_limits<std::int32_t>::max(),
                                           4)); // one more than the file holds

// Files too short to hold even the flag after the count: any count above 0 is refused before
// anything is allocated, however large, instead of asking for gigabytes it cannot fill.
TEST_F(CargaNivel, CuentaSinSitioNiParaLaBanderaSeRechazaSinReservar) {
    for (std::int32_t cuenta : {1, 2, std::numeric_limits<std::int32_t>::max()}) {
        for (std::size_t resto = 0; resto < 8; ++resto) {
            SCOPED_TRACE("cuenta " + std::to_string(cuenta) + ", resto " + std::to_string(resto));
            Bytes archivo = bytesNivel(cuenta, {}, BANDERA);
            archivo.resize(4 + resto);
            escribir(archivoDe(1), archivo);
            limpiarErrores();
            auto j = contexto();
            EXPECT_EQ(cargar(*j, 1), errorCargar(1));
            EXPECT_EQ(errores(), AVISO_CORTO);
            EXPECT_TRUE(j->partida.nivel.plataformas.empty());
        }
    }
}

TEST_F(CargaNivel, SinArchivoNoEscribeNadaYYaSoltoElNivelAnterior) {
    escribir(archivoDe(1), bytesNivel(TRES, BANDERA));
    auto j = contexto();
    ASSERT_EQ(cargar(*j, 1), "");
    j->partida.nPantalla = 3;
    EXPECT_EQ(cargar(*j, 2), errorAbrir(2));
    EXPECT_EQ(errores(), "");
    EXPECT_EQ(j->partida.nPantalla, 1);
    EXPECT_TRUE(j->partida.nivel.plataformas.empty());
    EXPECT_EQ(j->partida.nivelActual, 1);
}

TEST_F(CargaNivel, RecargarReemplazaElArreglo) {
    escribir(archivoDe(2), bytesNivel({{1, 2}, {3, 4}}, {5, 6}));
    escribir(archivoDe(3), bytesNivel({{7, 8}}, {9, 10}));
    auto j = contexto();
    ASSERT_EQ(cargar(*j, 2), "");
    j->partida.nPantalla = 2;
    j->escenas.jugando = false;
    ASSERT_EQ(cargar(*j, 3), "");
    ASSERT_EQ(static_cast<int>(j->partida.nivel.plataformas.size()), 1);
    EXPECT_TRUE(igual(aVector(j->partida.nivel.plataformas[0]), {7, 8}));
    EXPECT_TRUE(igual(aVector(j->partida.nivel.bandera), {9, 10}));
    EXPECT_EQ(j->partida.nivelActual, 3);
    EXPECT_EQ(j->partida.nPantalla, 1);
    // The same level again reads the file again.
    escribir(archivoDe(3), bytesNivel({{11, 12}, {13, 14}}, {15, 16}));
    ASSERT_EQ(cargar(*j, 3), "");
    ASSERT_EQ(static_cast<int>(j->partida.nivel.plataformas.size()), 2);
    EXPECT_TRUE(igual(aVector(j->partida.nivel.plataformas[1]), {13, 14}));
}

// The title music is stopped only when it is playing.
struct Musica {
    const char* nombre;
    bool reproducir, pausar;
    int paradas;
};

class MusicaDelTitulo : public PruebaNivel, public ::testing::WithParamInterface<Musica> {};

TEST_P(MusicaDelTitulo, SeDetieneSoloSiSuena) {
    escribir(archivoDe(1), bytesNivel(TRES, BANDERA));
    auto j = contexto();
    j->recursos.sonidoInicio = LoadSound("assets/inicio.mp3");
    if (GetParam().reproducir) PlaySound(j->recursos.sonidoInicio);
    if (GetParam().pausar) PauseSound(j->recursos.sonidoInicio);
    ASSERT_EQ(cargar(*j, 1), "");
    EXPECT_EQ(contar("StopSound"), GetParam().paradas);
    EXPECT_FALSE(IsSoundPlaying(j->recursos.sonidoInicio));
    EXPECT_EQ(contar("PlaySound"), GetParam().reproducir ? 1 : 0); // nothing else is started
}

INSTANTIATE_TEST_SUITE_P(Estados, MusicaDelTitulo,
                         ::testing::Values(Musica{"Sonando", true, false, 1},
                                           Musica{"Parada", false, false, 0},
                                           Musica{"Pausada", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The same failures through the level select: the message ends the run, nothing else follows.
struct FalloEnJuego {
    const char* nombre;
    bool crearArchivo; // false: no file at all
    Bytes contenido;
};

class FalloDesdeLaSeleccion : public PruebaNivel,
                              public ::testing::WithParamInterface<FalloEnJuego> {};

TEST_P(FalloDesdeLaSeleccion, TerminaConEstadoUnoSinCerrarNiGuardar) {
    const FalloEnJuego& c = GetParam();
    if (c.crearArchivo) escribir(archivoDe(1), c.contenido);
    guion().clic(JUGAR, 0).clic(botonNivel(0), 2);
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(errores(), c.crearArchivo ? AVISO_CORTO + errorCargar(1) : errorAbrir(1));
    // The click frame was the last frame begun; none was presented after it.
    EXPECT_EQ(contar("EndDrawing"), 2);
    EXPECT_EQ(textos().back(), "TraceLog(3, Bot\xF3n 1 presionado)");
    EXPECT_EQ(salida(), "0x - 900y \n\n");
    EXPECT_EQ(leer("assets/infoNiveles.dat"), bytesProgreso(1, -1, -1, -1));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalloDesdeLaSeleccion,
    ::testing::Values(FalloEnJuego{"SinArchivo", false, {}}, FalloEnJuego{"Vacio", true, {}},
                      FalloEnJuego{"SinBandera", true, {1, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0}},
                      FalloEnJuego{"CuentaNegativa", true, bytesNivel(-1, {}, {0, 0})}),
    [](const auto& info) { return std::string(info.param.nombre); });
