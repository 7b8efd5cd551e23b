// The exchange's record under each square of the level select: fetched in the background for a
// pack that came from an exchange with the clock on, shown once its table has come, and nothing
// without the clock, for a local pack, for an empty table or with the server out of reach; and
// what a table's answer gives.
#ifndef _WIN32 // the stand-in exchange below is written on POSIX sockets
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/juego.h"
#include "escenario.h"
#include "intercambio/records.h"
#include "lugares.h"
#include "nucleo/sha256.h"

using namespace falso;
namespace fs = std::filesystem;

namespace {
#ifndef _WIN32
constexpr const char* AJUSTES = "config/plataformas/ajustes.txt";
const std::string TABLA =
    R"({"marcas":[{"puesto":1,"jugador":"Ana","marca":"ab","segundos":3.25,"tiempo":"0:03.250",)"
    R"("fotogramas":780,"fecha":1},{"puesto":2,"jugador":"Eva","segundos":9.5}],)"
    R"("par":{"estado":"pendiente"}})";

// An exchange on a free port of 127.0.0.1 that answers every request with `cuerpo`, once
// `soltar` is set; it keeps the paths it was asked for.
class Intercambio {
  public:
    explicit Intercambio(std::string cuerpo) : respuesta(std::move(cuerpo)) {
        escucha = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(escucha, reinterpret_cast<sockaddr*>(&d), sizeof d);
        ::listen(escucha, 8);
        socklen_t largo = sizeof d;
        ::getsockname(escucha, reinterpret_cast<sockaddr*>(&d), &largo);
        puerto = ntohs(d.sin_port);
        hilo = std::thread([this] { atender(); });
    }
    ~Intercambio() {
        abrir();
        ::shutdown(escucha, SHUT_RDWR);
        ::close(escucha);
        hilo.join();
    }
    void abrir() {
        if (!abierto.exchange(true)) soltar.set_value();
    }
    std::vector<std::string> pedidos() {
        std::lock_guard b(cerrojo);
        return caminos;
    }
    int puerto = 0;

  private:
    void atender() {
        const std::shared_future<void> listo = soltar.get_future().share();
        for (;;) {
            const int c = ::accept(escucha, nullptr, nullptr);
            if (c < 0) return;
            std::string pedido;
            char trozo[1024];
            while (pedido.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, trozo, sizeof trozo, 0);
                if (n <= 0) break;
                pedido.append(trozo, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard b(cerrojo);
                caminos.push_back(pedido.substr(0, pedido.find("\r\n")));
            }
            listo.wait();
            const std::string r = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " +
                                  std::to_string(respuesta.size()) +
                                  "\r\nConnection: close\r\n\r\n" + respuesta;
            ::send(c, r.data(), r.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string respuesta;
    int escucha = -1;
    std::promise<void> soltar;
    std::atomic<bool> abierto = false;
    std::mutex cerrojo;
    std::vector<std::string> caminos;
    std::thread hilo;
};

class Records : public Escenario {
  protected:
    // A one-level pack in paquete/, from the exchange at that port when it has one.
    void paquete(std::optional<int> puerto) {
        fs::create_directories("paquete");
        escribir("paquete/archivonivel0.dat", nivel);
        if (puerto)
            escribir("paquete/origen.txt",
                     bytes("plataformas://127.0.0.1:" + std::to_string(*puerto) + "/paquete/" +
                           std::string(64, 'a') + "\n"));
        argumentos = {"paquete"};
    }
    void reloj(bool encendido) {
        fs::create_directories("config/plataformas");
        escribir(AJUSTES, bytes(encendido ? "reloj 1\n" : "reloj 0\n"));
    }
    static std::vector<std::uint8_t> bytes(const std::string& t) { return {t.begin(), t.end()}; }
    // The record lines drawn in frame n.
    static std::vector<std::string> lineasMarca(int n) {
        std::vector<std::string> v;
        for (const std::string& t : textos(n))
            if (t.rfind("DrawText(\"marca ", 0) == 0) v.push_back(t);
        return v;
    }
    // Frames 0 to 5, the level select from frame 1; the exchange answers once frame 2 is shown,
    // and what is fetched by then has come before frame 3 is drawn.
    void jugar(Intercambio* intercambio) {
        guion().clic(lugares::SOBRE_JUGAR, 0);
        auto juego = std::make_unique<Juego>();
        Juego* vivo = juego.get();
        estado().alPresentar = [vivo, intercambio](int n) {
            if (n != 3) return;
            if (intercambio) intercambio->abrir();
            if (vivo->intercambio.tablas) vivo->intercambio.tablas->esperar();
        };
        correrHasta(6, std::move(juego));
        estado().alPresentar = nullptr;
    }
    const std::vector<std::uint8_t> nivel = bytesNivel({}, {300, 900});
};

TEST_F(Records, ElRecordDelIntercambioSaleBajoElParCuandoLlega) {
    Intercambio intercambio(TABLA);
    paquete(intercambio.puerto);
    reloj(true);
    jugar(&intercambio);
    // Each level asked for once, by its file's SHA-256.
    EXPECT_EQ(
        intercambio.pedidos(),
        std::vector<std::string>{"GET /api/v1/niveles/" + sha256Hex(nivel) + "/marcas HTTP/1.1"});
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(lineasMarca(n).size(), 0u) << "frame " << n;
    // The fastest line's time, a line under the par in the same style.
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(lineasMarca(n),
                  std::vector<std::string>{"DrawText(\"marca 0:03.250\", 405, 697, 20, BLACK)"})
            << "frame " << n;
    EXPECT_EQ(errores(), "");
}

struct CasoSinRecord {
    const char* nombre;
    bool reloj;
    bool deIntercambio;
    bool alcanzable;
    const char* tabla;
    bool pide; // whether the exchange is asked at all
};

class SinRecord : public Records, public ::testing::WithParamInterface<CasoSinRecord> {};

TEST_P(SinRecord, NoSeDibujaNingunaLineaDeMarca) {
    const CasoSinRecord& c = GetParam();
    Intercambio intercambio(c.tabla);
    // Nothing listens on port 1 of this machine: a connection there is refused at once.
    paquete(c.deIntercambio ? std::optional<int>(c.alcanzable ? intercambio.puerto : 1)
                            : std::nullopt);
    reloj(c.reloj);
    jugar(&intercambio);
    EXPECT_EQ(intercambio.pedidos().size(), c.pide ? 1u : 0u);
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(lineasMarca(n).size(), 0u) << "frame " << n;
    EXPECT_EQ(errores(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SinRecord,
    ::testing::Values(CasoSinRecord{"SinReloj", false, true, true, TABLA.c_str(), false},
                      CasoSinRecord{"PaqueteLocal", true, false, true, TABLA.c_str(), false},
                      CasoSinRecord{"ServidorInalcanzable", true, true, false, TABLA.c_str(),
                                    false},
                      CasoSinRecord{"TablaVacia", true, true, true, R"({"marcas":[]})", true},
                      CasoSinRecord{"NoEsUnaTabla", true, true, true, "<html>", true}),
    [](const auto& info) { return std::string(info.param.nombre); });
#endif

// What a record table's answer may hold: the first line's seconds, or nothing at all.
TEST(SegundosDelRecord, ElPrimeroDeLaTablaONada) {
    const struct {
        const char* json;
        std::optional<double> segundos;
    } casos[] = {
        {R"({"marcas":[{"segundos":3.25},{"segundos":1}]})", 3.25},
        {R"({"marcas":[{"segundos":0}]})", 0.0},
        {R"({"marcas":[]})", std::nullopt},
        {R"({"marcas":{}})", std::nullopt},
        {R"({"marcas":[{"tiempo":"0:03.250"}]})", std::nullopt},
        {R"({"marcas":[{"segundos":"3.25"}]})", std::nullopt},
        {R"({"marcas":[{"segundos":-1}]})", std::nullopt},
        {R"({"marcas":[7]})", std::nullopt},
        {R"({"error":"no hay tal nivel"})", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto tabla = leerJson(c.json);
        ASSERT_TRUE(tabla) << c.json;
        EXPECT_EQ(segundosDelRecord(*tabla), c.segundos) << c.json;
    }
}
} // namespace
