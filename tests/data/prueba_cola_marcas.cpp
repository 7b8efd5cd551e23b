// The exchange's files in the player's folders: the queue of runs (the same run queued twice is
// one file; kept while it cannot be sent, dropped when it is none), the token kept for the player
// alone, and a download that cannot reach its server leaving nothing behind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "escenario.h"
#include "intercambio/cola_marcas.h"
#include "intercambio/credenciales.h"
#include "intercambio/descarga.h"
#include "intercambio/error.h"
#include "nucleo/sha256.h"

namespace fs = std::filesystem;
using namespace falso;

namespace {
const std::string NIVEL(64, 'a');
// Nothing listens on port 1 of this machine: a connection there is refused at once.
const Servidor SIN_NADIE{"127.0.0.1", 1};

class ArchivosIntercambio : public Escenario {
  protected:
    std::string datos() const { return (carpeta / "datos").string(); }
    std::string config() const { return (carpeta / "config").string(); }
    std::vector<fs::path> enCola() const {
        std::vector<fs::path> v;
        std::error_code e;
        for (const auto& a : fs::directory_iterator(carpeta / "datos" / CARPETA_ENVIOS, e))
            v.push_back(a.path());
        return v;
    }
    static std::string contenido(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

TEST_F(ArchivosIntercambio, UnaMarcaEnColaEsUnArchivoConSuServidorSuNivelYSusBytes) {
    const std::vector<std::uint8_t> marca = {1, 2, 3, 0, 255};
    const std::string archivo = encolarMarca(datos(), SIN_NADIE, NIVEL, marca);
    EXPECT_EQ(fs::path(archivo).filename(), sha256Hex(marca) + ".envio");
    EXPECT_EQ(contenido(archivo), "127.0.0.1:1\n" + NIVEL + "\n" + std::string("\1\2\3\0\xff", 5));
    // The same run again is the same file: it can be sent only once.
    encolarMarca(datos(), SIN_NADIE, NIVEL, marca);
    EXPECT_EQ(enCola().size(), 1u);
    encolarMarca(datos(), SIN_NADIE, NIVEL, std::vector<std::uint8_t>{9});
    EXPECT_EQ(enCola().size(), 2u);
}

TEST_F(ArchivosIntercambio, SinNombreEnElServidorLaMarcaEspera) {
    encolarMarca(datos(), SIN_NADIE, NIVEL, std::vector<std::uint8_t>{1});
    const ResultadoEnvios r = enviarCola(datos(), config());
    EXPECT_EQ(r.pendientes, 1);
    EXPECT_EQ(r.enviadas + r.rechazadas, 0);
    EXPECT_EQ(enCola().size(), 1u);
}

TEST_F(ArchivosIntercambio, SinServidorLaMarcaEsperaYSeDice) {
    guardarCredencial(config(), SIN_NADIE, {"Ana", std::string(64, '0')});
    encolarMarca(datos(), SIN_NADIE, NIVEL, std::vector<std::uint8_t>{1});
    const ResultadoEnvios r = enviarCola(datos(), config());
    EXPECT_EQ(r.pendientes, 1);
    EXPECT_EQ(enCola().size(), 1u);
    EXPECT_NE(errores().find("marca pendiente de enviar a 127.0.0.1:1: no se pudo conectar con el "
                             "servidor (127.0.0.1:1)"),
              std::string::npos)
        << errores();
}

TEST_F(ArchivosIntercambio, LoQueNoEsUnaMarcaEnColaSeQuitaYLoDemasSeDeja) {
    fs::create_directories(carpeta / "datos" / CARPETA_ENVIOS);
    for (const char* malo :
         {"", "127.0.0.1:1\n", "127.0.0.1:1\ncorto\nX", "no es servidor\n" /* */})
        std::ofstream(carpeta / "datos" / CARPETA_ENVIOS /
                      (sha256Hex(std::string(malo)) + ".envio"))
            << malo;
    std::ofstream(carpeta / "datos" / CARPETA_ENVIOS / "otra.cosa") << "x";
    const ResultadoEnvios r = enviarCola(datos(), config());
    EXPECT_EQ(r.rechazadas, 4);
    ASSERT_EQ(enCola().size(), 1u);
    EXPECT_EQ(enCola()[0].filename(), "otra.cosa");
}

TEST_F(ArchivosIntercambio, ElTokenSeGuardaSoloParaElJugador) {
    const Credencial c{"Ana María", std::string(64, 'b')};
    guardarCredencial(config(), SIN_NADIE, c);
    const std::string archivo = archivoCredencial(config(), SIN_NADIE);
#ifndef _WIN32 // Windows keeps a profile's files to its user by the profile's own permissions
    struct stat info {};
    ASSERT_EQ(::stat(archivo.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(fs::path(archivo).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif
    const auto leida = leerCredencial(config(), SIN_NADIE);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->nombre, c.nombre);
    EXPECT_EQ(leida->token, c.token);
    // Another server, or another port of it, is another exchange: no name there.
    EXPECT_FALSE(leerCredencial(config(), {"127.0.0.1", 2}));
    // A file that is not one of ours gives no name.
    std::ofstream(archivo, std::ios::trunc) << "Ana\nno es un token\n";
    EXPECT_FALSE(leerCredencial(config(), SIN_NADIE));
}

TEST_F(ArchivosIntercambio, UnaDescargaSinServidorNoDejaNada) {
    try {
        descargarPaquete(datos(), SIN_NADIE, NIVEL);
        ADD_FAILURE() << "sin servidor no hay paquete";
    } catch (const ErrorIntercambio& e) {
        EXPECT_EQ(std::string(e.what()), "no se pudo descargar el paquete: no se pudo conectar con "
                                         "el servidor (127.0.0.1:1)");
    }
    EXPECT_FALSE(fs::exists(carpeta / "datos" / CARPETA_INTERCAMBIO));
}
} // namespace
