// The scenario fixture: every test plays in a fresh folder of its own.
#include "escenario.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <cstdlib>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "shell/principal.h"

namespace falso {

namespace {
template <typename T> void anadir(std::vector<std::uint8_t>& v, T x) {
    std::uint8_t b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    for (std::uint8_t byte : b)
        v.push_back(byte);
}
} // namespace

std::vector<std::uint8_t> bytesProgreso(std::int32_t a, std::int32_t b, std::int32_t c,
                                        std::int32_t d) {
    std::vector<std::uint8_t> v;
    for (auto x : {a, b, c, d})
        anadir(v, x);
    return v;
}

std::vector<std::uint8_t> bytesNivel(std::int32_t cuenta, const std::vector<Vector2>& plataformas,
                                     Vector2 bandera) {
    std::vector<std::uint8_t> v;
    anadir(v, cuenta);
    for (Vector2 p : plataformas) {
        anadir(v, p.x);
        anadir(v, p.y);
    }
    anadir(v, bandera.x);
    anadir(v, bandera.y);
    return v;
}

std::vector<std::uint8_t> bytesNivel(const std::vector<Vector2>& plataformas, Vector2 bandera) {
    return bytesNivel(static_cast<std::int32_t>(plataformas.size()), plataformas, bandera);
}

std::vector<std::uint8_t> bytesNivel(const Nivel& nivel) {
    std::vector<Vector2> v;
    for (Punto p : nivel.plataformas)
        v.push_back({p.x, p.y});
    return bytesNivel(v, {nivel.bandera.x, nivel.bandera.y});
}

struct stat estadoDe(const char* ruta) {
    struct stat s {};
    EXPECT_EQ(::lstat(ruta, &s), 0) << ruta;
    return s;
}

ComoPrograma::ComoPrograma(const char* nombre) : anterior(program_invocation_short_name) {
    program_invocation_short_name = const_cast<char*>(nombre);
}
ComoPrograma::~ComoPrograma() {
    program_invocation_short_name = anterior;
}

Escenario::Escenario() = default;
Escenario::~Escenario() = default;

void Escenario::SetUp() {
    reiniciar();
    anterior = std::filesystem::current_path();
    std::random_device azar;
    carpeta = std::filesystem::temp_directory_path() /
              ("escenario-" + std::to_string(azar()) + std::to_string(azar()));
    std::filesystem::create_directories(carpeta / "assets");
    std::filesystem::current_path(carpeta);
    // The player's settings live in the scenario's folder too, never in the real one.
    const char* configuracion = std::getenv("XDG_CONFIG_HOME");
    configuracionAnterior =
        configuracion ? std::optional<std::string>(configuracion) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", (carpeta / "config").string().c_str(), 1);
    // And the player's data (the exchange's packs and the runs waiting to be sent).
    const char* datos = std::getenv("XDG_DATA_HOME");
    datosAnteriores = datos ? std::optional<std::string>(datos) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (carpeta / "datos").string().c_str(), 1);
    // Level 1 open, the others locked, as the game ships.
    escribir("assets/infoNiveles.dat", bytesProgreso(1, -1, -1, -1));
    coutAnterior = std::cout.rdbuf(&salidaEstandar);
    cerrAnterior = std::cerr.rdbuf(&errorEstandar);
}

void Escenario::TearDown() {
    abandonados.clear(); // their banners go to the captured output
    std::cout.rdbuf(coutAnterior);
    std::cerr.rdbuf(cerrAnterior);
    std::filesystem::current_path(anterior);
    if (configuracionAnterior)
        ::setenv("XDG_CONFIG_HOME", configuracionAnterior->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (datosAnteriores)
        ::setenv("XDG_DATA_HOME", datosAnteriores->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    std::error_code ignorado;
    std::filesystem::remove_all(carpeta, ignorado);
    reiniciar();
}

void Escenario::escribir(const std::string& ruta, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Escenario::leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool Escenario::existe(const std::string& ruta) {
    return std::filesystem::exists(ruta);
}
void Escenario::borrar(const std::string& ruta) {
    std::filesystem::remove(ruta);
}

int Escenario::ejecutar() {
    return ejecutar(std::make_unique<Juego>());
}
int Escenario::ejecutar(std::unique_ptr<Juego> juego) {
    Juego* propio = juego.get();
    const int estado = ejecutarJuego(std::move(juego), argumentos);
    // A fatal end abandons the context, as the process is about to end; here the test goes
    // on, so the fixture takes it back and destroys it at the end (leak checkers look).
    if (estado != 0) abandonados.emplace_back(propio);
    return estado;
}

void Escenario::correrHasta(int n) {
    correrHasta(n, std::make_unique<Juego>());
}

void Escenario::correrHasta(int n, std::unique_ptr<Juego> juego) {
    estado().limiteFotogramas = n;
    EXPECT_THROW(ejecutar(std::move(juego)), FinGuion);
}

} // namespace falso
