// Saving progress (here on the way out) as the player's files expect: a file the player may not
// write is refused and left alone, links are followed, mode and owner are kept, the bytes reach the
// disk before the rename, a closed folder gets the bytes in place, and no temporary file stays
// behind.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "nucleo/motivo_sistema.h"
#include "escenario.h"

using namespace falso;
namespace fs = std::filesystem;

namespace {
constexpr const char* PROGRESO = "assets/infoNiveles.dat";
constexpr const char* PROGRESO_TEMPORAL = "assets/infoNiveles.dat.tmp";
constexpr const char* ERROR_PROGRESO = "Error al abrir archivo niveles\n\n";

// The game's message, then the progress file by its full path and why it could not be saved.
std::string noSeGuarda(const std::string& motivo) {
    return ERROR_PROGRESO + ("No se puede guardar " + (fs::current_path() / PROGRESO).string() +
                             ": " + motivo + "\n");
}
constexpr Vector2 SALIR_TITULO = {960, 880};

// What the run below finds and what it leaves: entries other than 1 are written back as -1, so
// the written bytes always differ from the old ones, with the one save of the way out.
const std::vector<std::uint8_t> ANTIGUO = bytesProgreso(1, 0, 2, 255);
const std::vector<std::uint8_t> NUEVO = bytesProgreso(1, -1, -1, -1);

// SALIR on the title in frame 2.
void salirDelTitulo(Guion& g) {
    g.raton(SALIR_TITULO, 2, 3).boton(MOUSE_BUTTON_LEFT, 2, 3);
}

// An unprivileged account to play as when the tests run as root.
struct Cuenta {
    uid_t uid;
    gid_t gid;
};
std::optional<Cuenta> cuentaDeJugador() {
    for (const char* nombre : {"cloudsdk", "nobody"})
        if (const passwd* p = ::getpwnam(nombre)) return Cuenta{p->pw_uid, p->pw_gid};
    return std::nullopt;
}

struct Final {
    int estado;
    std::string errores;
};

std::vector<fs::path> temporales(const fs::path& carpeta) {
    std::vector<fs::path> v;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        if (e.path().extension() == ".tmp") v.push_back(e.path());
    return v;
}

class Guardado : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        escribir(PROGRESO, ANTIGUO);
        salirDelTitulo(guion());
    }

    // Runs the game as a player: as root, in a child process that has dropped to an
    // unprivileged account (root may write anything, a player may not).
    std::optional<Final> jugarComoJugador() {
        if (::geteuid() != 0) return Final{ejecutar(), errores()};
        const auto cuenta = cuentaDeJugador();
        if (!cuenta) return std::nullopt;
        int tubo[2];
        if (::pipe(tubo) != 0) return std::nullopt;
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            ::close(tubo[0]);
            int estado = 99;
            if (::setgroups(0, nullptr) == 0 && ::setgid(cuenta->gid) == 0 &&
                ::setuid(cuenta->uid) == 0)
                estado = ejecutar();
            const std::string texto = errores();
            [[maybe_unused]] auto n = ::write(tubo[1], texto.data(), texto.size());
            ::_exit(estado);
        }
        ::close(tubo[1]);
        std::string texto;
        char buf[256];
        for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
            texto.append(buf, static_cast<std::size_t>(n));
        ::close(tubo[0]);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        return Final{WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, texto};
    }

    // Hands a file or folder to the account the game will run as.
    void darAlJugador(const fs::path& ruta) {
        if (::geteuid() != 0) return;
        if (const auto cuenta = cuentaDeJugador()) {
            ASSERT_EQ(::chown(ruta.c_str(), cuenta->uid, cuenta->gid), 0);
        }
    }
};
} // namespace

// Modes of the progress file and of assets/, as a normal player finds them.
struct Permisos {
    const char* nombre;
    mode_t archivo, carpeta;
    int estado;
    bool escrito;   // the new bytes reached the file
    bool enSuSitio; // the same file (inode) holds them, not a new one renamed over it
};

class PermisosDelJugador : public Guardado, public ::testing::WithParamInterface<Permisos> {};

TEST_P(PermisosDelJugador, SeRespetanComoLosVeElJugador) {
    const Permisos& c = GetParam();
    // Four bytes past the sixteen: an in-place write must cut them off.
    auto largo = ANTIGUO;
    largo.insert(largo.end(), {9, 9, 9, 9});
    escribir(PROGRESO, largo);
    darAlJugador(PROGRESO);
    darAlJugador("assets");
    ASSERT_EQ(::chmod(PROGRESO, c.archivo), 0);
    const ino_t inodo = estadoDe(PROGRESO).st_ino;
    ASSERT_EQ(::chmod("assets", c.carpeta), 0);

    const auto final = jugarComoJugador();
    ::chmod("assets", 0755);
    if (!final) GTEST_SKIP() << "no unprivileged account to play as (cloudsdk or nobody)";

    EXPECT_EQ(final->estado, c.estado);
    EXPECT_EQ(leer(PROGRESO), c.escrito ? NUEVO : largo);
    EXPECT_EQ(final->errores, c.estado == 0 ? "" : noSeGuarda("permiso denegado"));
    const struct stat despues = estadoDe(PROGRESO);
    EXPECT_EQ(despues.st_mode & 07777, c.archivo);
    if (c.enSuSitio) {
        EXPECT_EQ(despues.st_ino, inodo);
    }
    EXPECT_EQ(temporales(carpeta), std::vector<fs::path>{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PermisosDelJugador,
    ::testing::Values(Permisos{"Escribible", 0644, 0755, 0, true, false},
                      // The fatal error of a file that cannot be written: nothing is touched.
                      Permisos{"ArchivoSoloLectura", 0444, 0755, 1, false, true},
                      // assets/ takes no new file, but the file itself may be written: in place.
                      Permisos{"CarpetaSoloLectura", 0644, 0555, 0, true, true},
                      Permisos{"AmbosSoloLectura", 0444, 0555, 1, false, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Guardado, UnArchivoBorradoEnUnaCarpetaCerradaNoSeCrea) {
    darAlJugador("assets");
    // The player deletes the file and closes the folder while the game runs.
    estado().alPresentar = [&](int n) {
        if (n != 1) return;
        borrar(PROGRESO);
        ::chmod("assets", 0555);
    };
    const auto final = jugarComoJugador();
    ::chmod("assets", 0755);
    if (!final) GTEST_SKIP() << "no unprivileged account to play as (cloudsdk or nobody)";
    EXPECT_EQ(final->estado, 1);
    EXPECT_EQ(final->errores, noSeGuarda("permiso denegado"));
    EXPECT_FALSE(existe(PROGRESO));
    EXPECT_EQ(temporales(carpeta), std::vector<fs::path>{});
}

class ModoDelArchivo : public Guardado, public ::testing::WithParamInterface<mode_t> {};

TEST_P(ModoDelArchivo, SeConservanModoYDueno) {
    // As root the file belongs to someone else first, and keeps that owner.
    darAlJugador(PROGRESO);
    ASSERT_EQ(::chmod(PROGRESO, GetParam()), 0);
    const struct stat antes = estadoDe(PROGRESO);
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), NUEVO);
    const struct stat despues = estadoDe(PROGRESO);
    EXPECT_NE(despues.st_ino, antes.st_ino) << "written through a new file";
    EXPECT_EQ(despues.st_mode & 07777, GetParam());
    EXPECT_EQ(despues.st_uid, antes.st_uid);
    EXPECT_EQ(despues.st_gid, antes.st_gid);
}

INSTANTIATE_TEST_SUITE_P(Modos, ModoDelArchivo, ::testing::Values(0600, 0640, 0664, 0604, 0660));

// A symbolic link stays a link; the file at the end of it gets the new bytes.
struct Enlace {
    const char* nombre;
    bool absoluto;
    bool dosSaltos;      // assets/infoNiveles.dat -> otro -> the file
    bool borrarObjetivo; // the target is deleted during play and made again
};

class EnlaceSimbolico : public Guardado, public ::testing::WithParamInterface<Enlace> {};

TEST_P(EnlaceSimbolico, ElEnlaceQuedaYSuObjetivoRecibeLosBytes) {
    const Enlace& c = GetParam();
    fs::create_directory("guardado");
    escribir("guardado/progreso.dat", ANTIGUO);
    const std::string objetivo =
        c.absoluto ? (carpeta / "guardado/progreso.dat").string() : "../guardado/progreso.dat";
    borrar(PROGRESO);
    if (c.dosSaltos) {
        fs::create_symlink(objetivo, "assets/otro");
        fs::create_symlink("otro", PROGRESO);
    } else {
        fs::create_symlink(objetivo, PROGRESO);
    }
    const auto texto = fs::read_symlink(PROGRESO);
    if (c.borrarObjetivo)
        estado().alPresentar = [&](int n) {
            if (n == 1) borrar("guardado/progreso.dat");
        };

    ASSERT_EQ(ejecutar(), 0);
    EXPECT_TRUE(fs::is_symlink(PROGRESO));
    EXPECT_EQ(fs::read_symlink(PROGRESO), texto);
    EXPECT_EQ(leer("guardado/progreso.dat"), NUEVO);
    EXPECT_EQ(temporales(carpeta), std::vector<fs::path>{});
    // The folder synced after the rename is the target's.
    ASSERT_FALSE(estado().disco.llamadas.empty());
    const std::string ultima = estado().disco.llamadas.back();
    EXPECT_EQ(ultima.rfind("sincronizarCarpeta ", 0), 0u) << ultima;
    EXPECT_TRUE(fs::equivalent(ultima.substr(ultima.find(' ') + 1), "guardado")) << ultima;
}

INSTANTIATE_TEST_SUITE_P(Casos, EnlaceSimbolico,
                         ::testing::Values(Enlace{"Relativo", false, false, false},
                                           Enlace{"Absoluto", true, false, false},
                                           Enlace{"DosSaltos", false, true, false},
                                           Enlace{"ObjetivoBorrado", false, false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Guardado, LosBytesLleganAlDiscoAntesDelRenombrado) {
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), NUEVO);
    EXPECT_EQ(estado().disco.llamadas,
              (std::vector<std::string>{
                  "abrir assets/infoNiveles.dat", // may the player write it?
                  "abrir assets/infoNiveles.dat.tmp",
                  "escribir",
                  "escribir",
                  "escribir",
                  "escribir",
                  "vaciar",
                  "sincronizar",
                  "cerrar",
                  "renombrar assets/infoNiveles.dat.tmp assets/infoNiveles.dat",
                  "sincronizarCarpeta assets",
              }));
}

// Every step of the save failing in turn: the old file stays intact, the same fatal error.
struct Fallo {
    const char* nombre;
    const char* llamada;
    int vez;
    int error;
};

class FalloAlGuardar : public Guardado, public ::testing::WithParamInterface<Fallo> {};

TEST_P(FalloAlGuardar, ElArchivoAntiguoQuedaIntacto) {
    const Fallo& c = GetParam();
    estado().disco.fallos = {{c.llamada, c.vez, c.error}};
    const ino_t inodo = estadoDe(PROGRESO).st_ino;
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(leer(PROGRESO), ANTIGUO);
    EXPECT_EQ(estadoDe(PROGRESO).st_ino, inodo);
    // The reason is the failed step's own.
    EXPECT_EQ(errores(), noSeGuarda(motivoSistema(c.error)));
    EXPECT_EQ(temporales(carpeta), std::vector<fs::path>{});
    EXPECT_EQ(contar("UnloadTexture"), 0) << "the shutdown went on";
}

INSTANTIATE_TEST_SUITE_P(Pasos, FalloAlGuardar,
                         ::testing::Values(Fallo{"AbrirElArchivo", "abrir", 1, EACCES},
                                           Fallo{"AbrirElArchivoConErrorDeDisco", "abrir", 1, EIO},
                                           Fallo{"AbrirElTemporal", "abrir", 2, EIO},
                                           Fallo{"AbrirElTemporalSinEspacio", "abrir", 2, ENOSPC},
                                           Fallo{"PrimeraEscritura", "escribir", 1, EIO},
                                           Fallo{"SegundaEscritura", "escribir", 2, EIO},
                                           Fallo{"TerceraEscritura", "escribir", 3, EIO},
                                           Fallo{"CuartaEscritura", "escribir", 4, ENOSPC},
                                           Fallo{"Vaciado", "vaciar", 1, ENOSPC},
                                           Fallo{"Sincronizacion", "sincronizar", 1, EIO},
                                           Fallo{"Cierre", "cerrar", 1, EIO},
                                           Fallo{"Renombrado", "renombrar", 1, EXDEV}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Guardado, UnaCarpetaQueNoSeSincronizaNoDeshaceElGuardado) {
    estado().disco.fallos = {{"sincronizarCarpeta", 1, EINVAL}};
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), NUEVO);
    EXPECT_EQ(errores(), "");
}

TEST_F(Guardado, SiLaCarpetaNoAdmiteArchivosNuevosSeEscribeEnSuSitio) {
    // What a closed folder answers, even to root.
    estado().disco.fallos = {{"abrir", 2, EACCES}};
    const ino_t inodo = estadoDe(PROGRESO).st_ino;
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), NUEVO);
    EXPECT_EQ(estadoDe(PROGRESO).st_ino, inodo);
    EXPECT_EQ(temporales(carpeta), std::vector<fs::path>{});
    const auto& llamadas = estado().disco.llamadas;
    EXPECT_EQ(std::count(llamadas.begin(), llamadas.end(), "sincronizar"), 1);
    EXPECT_EQ(std::count_if(llamadas.begin(), llamadas.end(),
                            [](const std::string& l) { return l.rfind("renombrar", 0) == 0; }),
              0);
}

TEST_F(Guardado, EnSuSitioUnaEscrituraFallidaTambienEsFatal) {
    estado().disco.fallos = {{"abrir", 2, EACCES}, {"escribir", 1, ENOSPC}};
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(errores(), noSeGuarda("no queda espacio en el disco"));
    EXPECT_EQ(leer(PROGRESO), ANTIGUO); // nothing got written before the refusal
}

TEST_F(Guardado, UnArchivoConOtrosEnlacesDurosLosConserva) {
    fs::create_hard_link(PROGRESO, "copia.dat");
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), NUEVO);
    EXPECT_EQ(leer("copia.dat"), NUEVO);
    EXPECT_TRUE(fs::equivalent(PROGRESO, "copia.dat"));
    EXPECT_EQ(temporales(carpeta), std::vector<fs::path>{});
}

TEST_F(Guardado, UnTemporalDeUnCorteDeLuzAnteriorSeSustituye) {
    escribir(PROGRESO_TEMPORAL, {7, 7, 7});
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(leer(PROGRESO), NUEVO);
    EXPECT_FALSE(existe(PROGRESO_TEMPORAL));
}
