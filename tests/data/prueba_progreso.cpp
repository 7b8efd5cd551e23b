// The progress file byte for byte: what each content reads as, what the way out writes back,
// and how finished levels, the reset button and a fatal end reach (or do not reach) the file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/juego.h"
#include "escenario.h"

using namespace falso;

namespace {
constexpr const char* PROGRESO = "assets/infoNiveles.dat";
constexpr Vector2 JUGAR = {960, 540};
constexpr Vector2 SALIR_TITULO = {960, 880};
constexpr Vector2 REINICIO = {1820, 100};
using Bytes = std::vector<std::uint8_t>;

Vector2 botonNivel(int k) {
    return {400.0f + 240.0f * k + 75.0f, 555.0f};
}
void salirDesdeTitulo(Guion& g, int n) {
    g.raton(SALIR_TITULO, n, n + 1).boton(MOUSE_BUTTON_LEFT, n, n + 1);
}

// The lock state as letters: V open (drawn GREEN), R locked (drawn RED).
std::string letras(const bool (&abiertos)[NUM_NIVELES]) {
    std::string s;
    for (bool abierto : abiertos)
        s += abierto ? 'V' : 'R';
    return s;
}

Bytes mas(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Progreso : public Escenario {};
} // namespace

struct Contenido {
    const char* nombre;
    Bytes inicial;
    const char* leido;
    Bytes escrito;
};

class ContenidoProgreso : public Progreso, public ::testing::WithParamInterface<Contenido> {};

TEST_P(ContenidoProgreso, SeLeeYSeReescribeAlSalir) {
    const Contenido& c = GetParam();
    escribir(PROGRESO, c.inicial);
    salirDesdeTitulo(guion(), 1);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    std::string leido;
    estado().alPresentar = [&](int n) {
        if (n == 1) leido = letras(juego->progreso.abiertos);
    };
    ASSERT_EQ(ejecutar(std::move(propio)), 0);
    EXPECT_EQ(leido, c.leido);
    EXPECT_EQ(leer(PROGRESO), c.escrito);
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, ContenidoProgreso,
    ::testing::Values(
        Contenido{"ComoSeEntrega", bytesProgreso(1, -1, -1, -1), "VRRR",
                  bytesProgreso(1, -1, -1, -1)},
        Contenido{"TodosAbiertos", bytesProgreso(1, 1, 1, 1), "VVVV", bytesProgreso(1, 1, 1, 1)},
        Contenido{"PrimeroCerrado", bytesProgreso(-1, 1, -1, 1), "RVRV",
                  bytesProgreso(-1, 1, -1, 1)},
        // Only exactly 1 opens; everything else is written back as -1.
        Contenido{"CeroDosY255", bytesProgreso(1, 0, 2, 255), "VRRR", bytesProgreso(1, -1, -1, -1)},
        Contenido{"UnoEnOtroOrdenDeBytes", bytesProgreso(0x01000000, 1, 1, 1), "RVVV",
                  bytesProgreso(-1, 1, 1, 1)},
        // A short file: the missing entries repeat the buffer as the last read left it.
        Contenido{"Vacio", {}, "RRRR", bytesProgreso(-1, -1, -1, -1)},
        Contenido{"SoloUnUno", {1, 0, 0, 0}, "VVVV", bytesProgreso(1, 1, 1, 1)},
        Contenido{"DosBytes", {1, 0}, "VVVV", bytesProgreso(1, 1, 1, 1)},
        Contenido{"SeisBytes", {1, 0, 0, 0, 2, 0}, "VRRR", bytesProgreso(1, -1, -1, -1)},
        Contenido{
            "SeisBytesQueAcabanEnUno", {2, 0, 0, 0, 1, 0}, "RVVV", bytesProgreso(-1, 1, 1, 1)},
        Contenido{"SieteBytes", {0, 0, 0, 0, 1, 0, 0}, "RVVV", bytesProgreso(-1, 1, 1, 1)},
        Contenido{"DoceBytes",
                  {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0},
                  "VRVV",
                  bytesProgreso(1, -1, 1, 1)},
        // A long file: only the first 16 bytes count, the rest is dropped by the write.
        Contenido{"Largo", mas(bytesProgreso(1, 1, -1, -1), {1, 0, 0, 0, 9}), "VVRR",
                  bytesProgreso(1, 1, -1, -1)}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Progreso, ElBotonDeReinicioLlegaAlArchivoAlSalir) {
    escribir(PROGRESO, bytesProgreso(1, 1, 1, 1));
    guion().clic(REINICIO, 0);
    salirDesdeTitulo(guion(), 2);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, -1, -1, -1));
}

TEST_F(Progreso, UnArchivoBorradoDuranteLaPartidaSeCreaDeNuevoAlSalir) {
    escribir(PROGRESO, bytesProgreso(1, 1, -1, -1));
    estado().alPresentar = [&](int n) {
        if (n == 1) borrar(PROGRESO);
    };
    salirDesdeTitulo(guion(), 2);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, 1, -1, -1));
}

// Finishing level n (its flag where the player starts) and quitting with KEY_P.
struct Final {
    const char* nombre;
    int nivel;
    Bytes inicial, escrito;
};

class FinalDeNivel : public Progreso, public ::testing::WithParamInterface<Final> {};

TEST_P(FinalDeNivel, AbreElSiguienteYSeGuardaAlSalir) {
    const Final& c = GetParam();
    escribir(PROGRESO, c.inicial);
    escribir("assets/archivonivel" + std::to_string(c.nivel - 1) + ".dat",
             bytesNivel({}, {0, 900}));
    guion().clic(JUGAR, 0).clic(botonNivel(c.nivel - 1), 2).tecla(KEY_P, 4, 5);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(contar("EnableCursor"), 1) << "the level was not finished";
    EXPECT_EQ(leer(PROGRESO), c.escrito);
}

INSTANTIATE_TEST_SUITE_P(
    Niveles, FinalDeNivel,
    ::testing::Values(
        Final{"UnoAbreDos", 1, bytesProgreso(1, -1, -1, -1), bytesProgreso(1, 1, -1, -1)},
        Final{"DosAbreTres", 2, bytesProgreso(1, 1, -1, -1), bytesProgreso(1, 1, 1, -1)},
        Final{"TresAbreCuatro", 3, bytesProgreso(-1, -1, 1, -1), bytesProgreso(-1, -1, 1, 1)},
        Final{"CuatroNoCambiaNada", 4, bytesProgreso(-1, -1, -1, 1), bytesProgreso(-1, -1, -1, 1)},
        Final{"SiguienteYaAbierto", 1, bytesProgreso(1, 1, -1, -1), bytesProgreso(1, 1, -1, -1)}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A change reaches the file the moment it is made, so a game that never gets to its way out
// keeps it: a fatal error right after finishing level 1 leaves level 2 open.
TEST_F(Progreso, TerminarUnNivelGuardaAlMomentoAunqueLuegoHayaUnErrorFatal) {
    escribir("assets/archivonivel0.dat", bytesNivel({}, {0, 900}));
    // Level 1 is finished in frame 3 and opens level 2, whose file is missing.
    guion().clic(JUGAR, 0).clic(botonNivel(0), 2).clic(botonNivel(1), 4);
    Bytes trasElFinal;
    estado().alPresentar = [&](int n) {
        if (n == 3) trasElFinal = leer(PROGRESO);
    };
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(trasElFinal, bytesProgreso(1, 1, -1, -1)) << "not saved when level 2 opened";
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, 1, -1, -1));
    EXPECT_EQ(contar("UnloadTexture"), 0);
}

TEST_F(Progreso, ElBotonDeReinicioGuardaAlMomento) {
    escribir(PROGRESO, bytesProgreso(1, 1, 1, -1));
    guion().clic(REINICIO, 0);
    Bytes trasReiniciar;
    estado().alPresentar = [&](int n) {
        if (n == 1) trasReiniciar = leer(PROGRESO);
    };
    estado().limiteFotogramas = 2;
    EXPECT_THROW(ejecutar(), FinGuion); // never reaches a way out
    EXPECT_EQ(trasReiniciar, bytesProgreso(1, -1, -1, -1));
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, -1, -1, -1));
}

// The save at the change is the same safe save as at the exit: a failure is the same fatal end.
struct FalloAlCambiar {
    const char* nombre;
    const char* llamada; // the save's step that fails
};

class GuardadoAlCambiar : public Progreso, public ::testing::WithParamInterface<FalloAlCambiar> {};

TEST_P(GuardadoAlCambiar, UnFalloEsElErrorFatalDeSiempre) {
    escribir(PROGRESO, bytesProgreso(1, 1, 1, -1));
    estado().disco.fallos.push_back({GetParam().llamada, 1, EIO});
    guion().clic(REINICIO, 0);
    estado().limiteFotogramas = 5;
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(errores(),
              "Error al abrir archivo niveles\n\nNo se puede guardar " +
                  (std::filesystem::current_path() / PROGRESO).lexically_normal().string() +
                  ": error de entrada/salida del disco\n");
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, 1, 1, -1)) << "the old bytes stay";
    EXPECT_EQ(contar("UnloadTexture"), 0) << "no step of the way out runs";
}

INSTANTIATE_TEST_SUITE_P(Pasos, GuardadoAlCambiar,
                         ::testing::Values(FalloAlCambiar{"Abrir", "abrir"},
                                           FalloAlCambiar{"Escribir", "escribir"},
                                           FalloAlCambiar{"Sincronizar", "sincronizar"},
                                           FalloAlCambiar{"Renombrar", "renombrar"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Progreso, ConTodoCerradoLaSeleccionNoCargaHastaReiniciar) {
    escribir(PROGRESO, bytesProgreso(-1, -1, -1, -1));
    escribir("assets/archivonivel0.dat", bytesNivel({}, {5000, 900}));
    guion().clic(JUGAR, 0).clic(botonNivel(0), 2).clic(botonNivel(4), 4);
    guion().clic(REINICIO, 6).clic(JUGAR, 8).clic(botonNivel(0), 10);
    estado().limiteFotogramas = 11;
    EXPECT_THROW(ejecutar(), FinGuion);
    // The press on the locked button only logs it; after the reset the same press loads.
    EXPECT_EQ(llamadasA("TraceLog"),
              (std::vector<std::string>{"TraceLog(3, Bot\xF3n 1 presionado)",
                                        "TraceLog(3, Bot\xF3n 5 presionado)",
                                        "TraceLog(3, Bot\xF3n 1 presionado)"}));
    // Play begins in frame 10, the frame of the second press on level 1, and not before.
    int primero = -1;
    for (const auto& l : estado().llamadas)
        if (l.texto() == "ClearBackground(SKYBLUE)") {
            primero = l.fotograma;
            break;
        }
    EXPECT_EQ(primero, 10);
}
