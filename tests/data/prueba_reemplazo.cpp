// The atomic replace both the progress save and the editor use, through the disk stand-in: the
// order of its calls, every one of them failing in turn (the old file intact, no temporary file
// left, the step and errno reported), the old file's mode kept, and the in-place write.
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

#include "nucleo/motivo_sistema.h"
#include "nucleo/reemplazo.h"
#include "escenario.h"

using namespace falso;
namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;
constexpr const char* RUTA = "datos/archivo.dat";
constexpr const char* TEMPORAL = "datos/archivo.dat.tmp";
// Nine bytes against the replacement's five, so a write in place without a cut leaves four old
// bytes to be seen.
const Bytes ANTIGUO = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Two pieces, so that the second write can fail after the first has succeeded.
const Bytes CABEZA = {0xA0, 0xA1, 0xA2};
const Bytes COLA = {0xB0, 0xB1};

Bytes nuevo() {
    Bytes b = CABEZA;
    b.insert(b.end(), COLA.begin(), COLA.end());
    return b;
}

class Reemplazo : public Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        fs::create_directory("datos");
        escribir(RUTA, ANTIGUO);
        // 0604 differs from the 0666 that reemplazar() passes and from the 0644 a 022 umask would
        // make of it, so finding it afterwards shows the mode came from the old file.
        fs::permissions(RUTA, fs::perms(0604));
    }
    const std::span<const std::uint8_t> trozos[2] = {CABEZA, COLA};
    // The replace as the progress save makes it, keeping the old file's details.
    void reemplazar() {
        DetallesArchivo antes;
        // A failed ASSERT_TRUE returns from this helper alone, not from the test. An exception
        // from reemplazarArchivo passes through to the caller, where the failure cases catch it.
        ASSERT_TRUE(discoDelSistema().detallesDeRuta(RUTA, antes));
        reemplazarArchivo(RUTA, trozos, 0666, &antes);
    }
};

TEST_F(Reemplazo, LosBytesLleganAlDiscoAntesDelRenombrado) {
    const ino_t inodo = estadoDe(RUTA).st_ino;
    reemplazar();
    EXPECT_EQ(leer(RUTA), nuevo());
    EXPECT_NE(estadoDe(RUTA).st_ino, inodo); // a new file, renamed into place
    EXPECT_EQ(estadoDe(RUTA).st_mode & 07777, 0604u);
    EXPECT_FALSE(existe(TEMPORAL));
    // The whole log is compared, so an extra, missing or swapped call fails. Syncing the file
    // before the rename keeps a power cut from leaving the name on unwritten bytes; syncing the
    // folder afterwards makes the rename itself last.
    EXPECT_EQ(estado().disco.llamadas, (std::vector<std::string>{
                                           "abrir datos/archivo.dat.tmp",
                                           "escribir",
                                           "escribir",
                                           "vaciar",
                                           "sincronizar",
                                           "cerrar",
                                           "renombrar datos/archivo.dat.tmp datos/archivo.dat",
                                           "sincronizarCarpeta datos",
                                       }));
}

TEST_F(Reemplazo, UnArchivoNuevoTomaElModoDado) {
    // The umask belongs to the whole process, so it is put back for later tests. 022 clears no bit
    // of 0640, so the mode must come out unchanged.
    const mode_t mascara = ::umask(022);
    const std::span<const std::uint8_t> uno[] = {COLA};
    reemplazarArchivo("datos/nuevo.dat", uno, 0640);
    ::umask(mascara);
    EXPECT_EQ(leer("datos/nuevo.dat"), COLA);
    EXPECT_EQ(estadoDe("datos/nuevo.dat").st_mode & 07777, 0640u);
}

// Every call failing in turn.
struct Fallo {
    const char* nombre;
    // The call as the log names it, without paths. vez counts such calls from 1: "escribir" with 2
    // lets the first piece through and fails the second.
    const char* llamada;
    int vez;
    int error;
    ErrorReemplazo::Paso paso;
};

class FalloAlReemplazar : public Reemplazo, public ::testing::WithParamInterface<Fallo> {};

TEST_P(FalloAlReemplazar, ElArchivoAntiguoQuedaIntactoYSinTemporal) {
    const Fallo& c = GetParam();
    estado().disco.fallos = {{c.llamada, c.vez, c.error}};
    const ino_t inodo = estadoDe(RUTA).st_ino;
    try {
        reemplazar();
        ADD_FAILURE() << "no error";
    } catch (const ErrorReemplazo& e) {
        EXPECT_EQ(e.paso, c.paso);
        EXPECT_EQ(e.error, c.error);
        const std::string mensaje = e.what();
        EXPECT_NE(mensaje.find(TEMPORAL), std::string::npos) << mensaje;
        // Said in Spanish, not in the C library's words.
        EXPECT_NE(mensaje.find(motivoSistema(c.error)), std::string::npos) << mensaje;
        EXPECT_EQ(mensaje.find(std::strerror(c.error)), std::string::npos) << mensaje;
    }
    EXPECT_EQ(leer(RUTA), ANTIGUO);
    EXPECT_EQ(estadoDe(RUTA).st_ino, inodo);
    EXPECT_EQ(estadoDe(RUTA).st_mode & 07777, 0604u);
    EXPECT_FALSE(existe(TEMPORAL));
}

using Paso = ErrorReemplazo::Paso;
// Flushing, syncing and closing count as Escribir too, since a delayed write error may surface in
// any of them. The folder sync is absent because its failure throws nothing.
INSTANTIATE_TEST_SUITE_P(
    Pasos, FalloAlReemplazar,
    ::testing::Values(Fallo{"AbrirElTemporal", "abrir", 1, EACCES, Paso::Crear},
                      Fallo{"SinEspacioParaElTemporal", "abrir", 1, ENOSPC, Paso::Crear},
                      Fallo{"PrimeraEscritura", "escribir", 1, EIO, Paso::Escribir},
                      Fallo{"SegundaEscritura", "escribir", 2, ENOSPC, Paso::Escribir},
                      Fallo{"Vaciado", "vaciar", 1, ENOSPC, Paso::Escribir},
                      Fallo{"Sincronizacion", "sincronizar", 1, EIO, Paso::Escribir},
                      Fallo{"Cierre", "cerrar", 1, EIO, Paso::Escribir},
                      Fallo{"Renombrado", "renombrar", 1, EXDEV, Paso::Renombrar}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The folder is synced after the rename, with the new file already in place, so an exception here
// would report a failure that didn't happen; one would also fail this test, which catches none.
TEST_F(Reemplazo, UnaCarpetaQueNoSeSincronizaNoDeshaceNada) {
    estado().disco.fallos = {{"sincronizarCarpeta", 1, EINVAL}};
    reemplazar();
    EXPECT_EQ(leer(RUTA), nuevo());
}

TEST_F(Reemplazo, UnTemporalAnteriorSeSustituyeYUnEnlaceAhiNoSeSigue) {
    escribir("datos/ajeno.dat", ANTIGUO);
    // The target is relative to the link's own folder, so it leads to datos/ajeno.dat; writing
    // through the link would change that file.
    fs::create_symlink("ajeno.dat", TEMPORAL); // a link where the temporary file goes
    reemplazar();
    EXPECT_EQ(leer(RUTA), nuevo());
    EXPECT_EQ(leer("datos/ajeno.dat"), ANTIGUO);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(TEMPORAL)));
    EXPECT_FALSE(existe(TEMPORAL));
}

// In place: the same file, cut to the new length only when asked.
TEST_F(Reemplazo, EnSuSitioRecortaSoloSiSePide) {
    for (bool recortar : {true, false}) {
        escribir(RUTA, ANTIGUO);
        const ino_t inodo = estadoDe(RUTA).st_ino;
        ASSERT_TRUE(escribirEnSuSitio(::open(RUTA, O_WRONLY), trozos, recortar));
        Bytes esperado = nuevo();
        // Five new bytes cover the first five old ones, so the uncut file reads A0 A1 A2 B0 B1 6 7
        // 8 9.
        if (!recortar) esperado.insert(esperado.end(), ANTIGUO.begin() + 5, ANTIGUO.end());
        EXPECT_EQ(leer(RUTA), esperado) << recortar;
        EXPECT_EQ(estadoDe(RUTA).st_ino, inodo);
    }
}

TEST_F(Reemplazo, EnSuSitioUnFalloSeDiceConSuErrno) {
    estado().disco.fallos = {{"sincronizar", 1, EIO}};
    // Cleared first, so the EIO below can't be left over from an earlier call.
    errno = 0;
    EXPECT_FALSE(escribirEnSuSitio(::open(RUTA, O_WRONLY), trozos, true));
    EXPECT_EQ(errno, EIO);
}

TEST(CarpetaDe, CadaFormaDeRuta) {
    // A bare name gives "." and a file in the root gives "/", never an empty string, which could
    // not be opened as a folder.
    EXPECT_EQ(carpetaDe("archivo.dat"), ".");
    EXPECT_EQ(carpetaDe("/archivo.dat"), "/");
    EXPECT_EQ(carpetaDe("a/b/archivo.dat"), "a/b");
    EXPECT_EQ(carpetaDe("../archivo.dat"), "..");
}

} // namespace
