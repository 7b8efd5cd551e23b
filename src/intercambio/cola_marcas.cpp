// The queue's files and their sending.
#include "intercambio/cola_marcas.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "intercambio/credenciales.h"
#include "intercambio/error.h"
#include "intercambio/http.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/reemplazo.h"
#include "nucleo/ruta.h"
#include "nucleo/sha256.h"

namespace fs = std::filesystem;

namespace {
// Keeps runs on disk until an exchange has answered for them. encolarMarca writes one file per
// run; enviarCola reads the files back, posts each with the player's token and deletes those taken
// or refused for good. EnviosEnSegundoPlano repeats enviarCola on its own thread, driven by two
// flags under one mutex. The folder is the only link between writing and sending, so a run still
// there when the program ends can go out in a later pass.
constexpr std::size_t MAXIMO_ENVIO = 32u << 20;
constexpr const char* EXTENSION = ".envio";

struct Envio {
    Servidor servidor;
    std::string nivel;
    std::vector<std::uint8_t> repeticion;
};

// The first newline ends the server and the second ends the level's hash; what follows is the
// replay, which may hold newlines of its own. With a server text of 10 characters, a is 10, b is
// 75 and the replay starts at byte 76. A missing newline, an unreadable server or a malformed hash
// gives nothing.
std::optional<Envio> leerEnvio(const fs::path& archivo) {
    const Lectura l = leerArchivoEntero(archivo.string(), MAXIMO_ENVIO);
    if (l.fallo != Lectura::Fallo::Ninguno || l.bytes.size() > MAXIMO_ENVIO) return std::nullopt;
    const std::size_t a = l.bytes.find('\n');
    const std::size_t b = a == std::string::npos ? a : l.bytes.find('\n', a + 1);
    if (b == std::string::npos) return std::nullopt;
    const LecturaServidor s = leerServidor(l.bytes.substr(0, a));
    Envio e{s.servidor.value_or(Servidor{}), l.bytes.substr(a + 1, b - a - 1), {}};
    if (!s.servidor || !esHashHex(e.nivel)) return std::nullopt;
    e.repeticion.assign(l.bytes.begin() + static_cast<std::ptrdiff_t>(b + 1), l.bytes.end());
    return e;
}
} // namespace

// The replay's own SHA-256 names the file, so queuing the same run again replaces its file instead
// of adding a second one.
std::string encolarMarca(const std::string& carpetaDatos, const Servidor& s,
                         const std::string& hashNivel, std::span<const std::uint8_t> repeticion) {
    if (carpetaDatos.empty())
        throw ErrorIntercambio("no hay carpeta de datos del jugador donde guardar la marca");
    const fs::path carpeta = rutaDe(carpetaDatos) / CARPETA_ENVIOS;
    std::error_code ignorado;
    // The error is dropped because a missing folder makes the write below fail, and that failure
    // is reported.
    fs::create_directories(carpeta, ignorado);
    const std::string archivo = (carpeta / (sha256Hex(repeticion) + EXTENSION)).string();
    const std::string cabecera = textoServidor(s) + "\n" + hashNivel + "\n";
    // The spans only point into cabecera and the caller's replay, so both must live until the
    // write returns.
    const std::span<const std::uint8_t> trozos[] = {
        std::span(reinterpret_cast<const std::uint8_t*>(cabecera.data()), cabecera.size()),
        repeticion};
    try {
        reemplazarArchivo(archivo, trozos, 0600);
    } catch (const ErrorReemplazo& e) {
        throw ErrorIntercambio("no se pudo guardar la marca para enviarla: " +
                               std::string(e.what()));
    }
    return archivo;
}

ResultadoEnvios enviarCola(const std::string& carpetaDatos, const std::string& carpetaConfiguracion,
                           bool (*seguir)(void*), void* propio) {
    ResultadoEnvios resultado;
    if (carpetaDatos.empty()) return resultado;
    std::error_code error;
    // The paths are gathered first because removing files while a directory is being walked leaves
    // it unspecified what the walk still sees.
    std::vector<fs::path> archivos;
    for (const auto& entrada : fs::directory_iterator(rutaDe(carpetaDatos) / CARPETA_ENVIOS, error))
        if (entrada.path().extension() == EXTENSION) archivos.push_back(entrada.path());
    std::sort(archivos.begin(), archivos.end());
    for (const fs::path& archivo : archivos) {
        // Going on instead of leaving the loop counts what is left: with five files and a stop
        // after the second, three are added to pendientes.
        if (seguir != nullptr && !seguir(propio)) {
            ++resultado.pendientes;
            continue;
        }
        const std::optional<Envio> envio = leerEnvio(archivo);
        if (!envio) {
            // Not a queued run this version can read: there is nothing to send.
            fs::remove(archivo, error);
            ++resultado.rechazadas;
            continue;
        }
        const std::optional<Credencial> c = leerCredencial(carpetaConfiguracion, envio->servidor);
        // Without a name on that server there is no token to send; the file waits until the player
        // has one.
        if (!c) {
            ++resultado.pendientes;
            continue;
        }
        PeticionRed p = peticionA(envio->servidor, "/api/v1/niveles/" + envio->nivel + "/marcas");
        p.metodo = "POST";
        p.tipo = "application/octet-stream";
        p.token = c->token;
        p.cuerpo = envio->repeticion;
        // Stopping (the game closing) cancels the run being sent: it stays queued.
        const RespuestaRed r = transferirRed(
            p, [&](std::uint64_t, std::uint64_t) { return seguir == nullptr || seguir(propio); });
        const bool tomada = r.bien() && r.estado >= 200 && r.estado <= 299;
        // A 404 drops the run, while a 401, a 429, a 503 or a failed connection leaves its file
        // for a later pass.
        const bool paraSiempre =
            r.bien() && r.estado >= 400 && r.estado <= 499 && r.estado != 429 && r.estado != 401;
        if (tomada || paraSiempre) {
            fs::remove(archivo, error);
            ++(tomada ? resultado.enviadas : resultado.rechazadas);
            if (paraSiempre)
                std::cerr << "marca no aceptada por " << textoServidor(envio->servidor) << ": "
                          << motivoRespuesta(envio->servidor, r) << "\n";
        } else {
            ++resultado.pendientes;
            std::cerr << "marca pendiente de enviar a " << textoServidor(envio->servidor) << ": "
                      << motivoRespuesta(envio->servidor, r) << "\n";
        }
    }
    return resultado;
}

// pendiente starts true, so the first pass runs without any avisar().
EnviosEnSegundoPlano::EnviosEnSegundoPlano(std::string carpetaDatos,
                                           std::string carpetaConfiguracion)
    : datos(std::move(carpetaDatos)), configuracion(std::move(carpetaConfiguracion)) {
    try {
        hilo = std::thread([this] {
            std::unique_lock bloqueo(cerrojo);
            for (;;) {
                cambio.wait(bloqueo, [this] { return pendiente || parar; });
                if (parar) return;
                // Cleared before the pass, not after it, so an avisar() that arrives while sending
                // sets it again and causes one more pass.
                pendiente = false;
                // The callback below locks this same mutex, so holding it here would deadlock; it
                // would also block avisar() during the transfer.
                bloqueo.unlock();
                enviarCola(
                    datos, configuracion,
                    [](void* yo) {
                        auto* e = static_cast<EnviosEnSegundoPlano*>(yo);
                        std::lock_guard b(e->cerrojo);
                        return !e->parar;
                    },
                    this);
                bloqueo.lock();
            }
        });
    } catch (const std::system_error&) {
        // No threads here (the browser's build): the runs stay queued.
    }
}

EnviosEnSegundoPlano::~EnviosEnSegundoPlano() {
    {
        // Setting the flag under the mutex keeps the thread from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard bloqueo(cerrojo);
        parar = true;
    }
    cambio.notify_all();
    // Destroying a thread that is still joinable ends the program; if the thread never started
    // there is nothing to join.
    if (hilo.joinable()) hilo.join();
}

void EnviosEnSegundoPlano::avisar() {
    {
        std::lock_guard bloqueo(cerrojo);
        pendiente = true;
    }
    cambio.notify_all();
}
