// The exchange's figures, side by side in one run: requests per second and p50/p99 latency of a
// record table read and of a run submission under wrk at 64 connections, on SQLite and on
// PostgreSQL, beside a bare Beast server with a fixed body; and how much faster than play a run
// is played again. Prints, never fails on a time.
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>

#include "cripto.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/repeticion.h"
#include "nucleo/reproduccion.h"
#include "nucleo/tiempo.h"
#include "proceso_prueba.h"
#include "nucleo/resolutor.h"

namespace json = boost::json;

namespace {
// wrk runs with four threads below, so each one drives 16 connections.
constexpr int CONEXIONES = 64;

// Kept as the text wrk prints, units included ("1.23ms"), since the figures are only shown. A dash
// stays where wrk's output had no such line.
struct Cifras {
    std::string porSegundo = "-", p50 = "-", p99 = "-";
};

// A file that can't be opened reads as empty text, with no error.
std::string leerTodo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Runs wrk with its output sent to `salida`, then picks the figures from that text. An empty
// `guion` means plain GET requests.
Cifras wrk(const std::string& url, const std::string& guion, int segundos,
           const std::filesystem::path& salida) {
    std::vector<std::string> args = {"wrk", "-t4", "-c" + std::to_string(CONEXIONES),
                                     "-d" + std::to_string(segundos) + "s", "--latency"};
    if (!guion.empty()) {
        args.push_back("-s");
        args.push_back(guion);
    }
    args.push_back(url);
    if (ejecutar(args, salida) != 0) throw std::runtime_error("wrk falló: " + leerTodo(salida));
    const std::string s = leerTodo(salida);
    Cifras c;
    std::smatch m;
    if (std::regex_search(s, m, std::regex(R"(Requests/sec:\s+([0-9.]+))"))) c.porSegundo = m[1];
    if (std::regex_search(s, m, std::regex(R"(\n\s+50%\s+(\S+))"))) c.p50 = m[1];
    if (std::regex_search(s, m, std::regex(R"(\n\s+99%\s+(\S+))"))) c.p99 = m[1];
    // wrk prints this line only when some answers were errors. Refusals are quick to send and
    // would pass for good throughput, so the whole run stops instead.
    if (std::regex_search(s, m, std::regex(R"(Non-2xx or 3xx responses:\s+(\d+))")))
        throw std::runtime_error("respuestas de error bajo carga: " + std::string(m[1]));
    return c;
}

Bytes leerBytes(const std::filesystem::path& p) {
    const std::string s = leerTodo(p);
    return {s.begin(), s.end()};
}
} // namespace

int main(int argc, char** argv) {
    // Seconds for each measure. There are five, one bare and two for each database, so the default
    // of 10 means about 50 seconds of load.
    const int segundos = argc > 1 ? std::atoi(argv[1]) : 10;
    iniciarCripto();
    // Declared before the servers and the cluster, so it is destroyed after them: their data and
    // logs live inside it.
    CarpetaTemporal carpeta;
    const Bytes nivel =
        leerBytes(std::filesystem::path(RAIZ_PROYECTO) / "assets/archivonivel3.dat");
    const NivelDecodificado d = decodificarNivel(nivel);
    // The run is not a recorded file: the solver finds a route through the level and it becomes a
    // replay tied to these level bytes by their CRC-32.
    const Solucion s = resolverNivel(d.nivel.plataformas, d.nivel.bandera);
    const Repeticion ruta = repeticionDeRuta(s.entradas, 1, sumaCrc32(nivel));
    const Bytes marca = codificarRepeticion(ruta);
    {
        // The braces close the file, which puts its bytes on disk before wrk starts.
        std::ofstream f(carpeta.ruta() / "marca.rep", std::ios::binary);
        f.write(reinterpret_cast<const char*>(marca.data()), marca.size());
    }
    // wrk() hands the script no arguments, so the run's path and, further down, the token travel
    // in the environment.
    setenv("MARCA", (carpeta.ruta() / "marca.rep").c_str(), 1);
    const std::string hash = sha256Hex(nivel);

    std::vector<std::pair<std::string, Cifras>> filas;
    {
        // Its block ends before the real servers start, so they don't share the machine with it
        // while they are measured.
        ServidorEnMarcha desnudo({}, carpeta.ruta() / "desnudo.log", PROGRAMA_DESNUDO);
        filas.emplace_back("Beast desnudo, cuerpo fijo",
                           wrk("http://127.0.0.1:" + std::to_string(desnudo.puerto()) + "/", "",
                               segundos, carpeta.ruta() / "wrk.txt"));
    }
    // Lives outside the loop so that it outlasts the server using it, which is destroyed at the
    // end of each pass. It stays null during the SQLite pass.
    std::unique_ptr<ClusterPostgres> cluster;
    for (const char* base : {"SQLite", "PostgreSQL"}) {
        // One player sends thousands of runs a second here: no pace limits.
        std::vector<std::string> opciones = {"--sin-limites-de-ritmo", "--datos",
                                             (carpeta.ruta() / "datos").string()};
        if (std::string(base) == "PostgreSQL") {
            cluster = std::make_unique<ClusterPostgres>(carpeta.ruta() / "pg");
            opciones = {"--sin-limites-de-ritmo", "--base", cluster->direccion()};
        }
        ServidorEnMarcha servidor(opciones, carpeta.ruta() / (std::string(base) + ".log"));
        const unsigned short puerto = servidor.puerto();
        const std::string token(pedir(puerto, {"POST", "/api/v1/jugadores",
                                               R"({"nombre": "Banco"})", "application/json"})
                                    .json()
                                    .at("token")
                                    .as_string());
        setenv("TOKEN", token.c_str(), 1);
        // The packet is published with a variant that has five extra frames in front. Its bytes
        // differ from those of `ruta`, so the run sent under load is not the one already stored
        // with the packet.
        Repeticion propia = ruta;
        propia.fotogramas.insert(propia.fotogramas.begin(), 5, FotogramaGrabado{0, DT_RESOLUTOR});
        json::array niveles;
        niveles.push_back(json::object{{"nivel", aBase64(nivel)},
                                       {"marca", aBase64(codificarRepeticion(propia))}});
        const Contestacion p =
            pedir(puerto, {"POST", "/api/v1/paquetes",
                           json::serialize(json::object{{"nombre", "Banco"}, {"niveles", niveles}}),
                           "application/json", token});
        // Each database starts empty, so the packet has to be new; even a 200, the answer for a
        // known packet, stops the benchmark.
        if (p.estado != 201) throw std::runtime_error("publicar: " + p.cuerpo);
        // One address serves both measures: GET reads the table and POST sends a run. It uses the
        // hash computed here from the level's bytes, which must be the one the server gave the
        // level.
        const std::string url =
            "http://127.0.0.1:" + std::to_string(puerto) + "/api/v1/niveles/" + hash + "/marcas";
        filas.emplace_back(std::string("tabla de récords, ") + base,
                           wrk(url, "", segundos, carpeta.ruta() / "wrk.txt"));
        filas.emplace_back(std::string("envío de marca, ") + base,
                           wrk(url, GUION_MARCA, segundos, carpeta.ruta() / "wrk.txt"));
    }

    // Playing a run again: the step alone, as many times as fit in about a second.
    const double jugado = tiempoRepeticion(ruta);
    int veces = 0;
    const auto inicio = std::chrono::steady_clock::now();
    std::chrono::duration<double> pasado{};
    bool meta = true;
    // The test comes after the replay, so `veces` is at least 1 and the division below is sound.
    do {
        meta = meta && jugarRepeticion(d.nivel, ruta).meta;
        ++veces;
        pasado = std::chrono::steady_clock::now() - inicio;
    } while (pasado.count() < 1.0);
    const double porVez = pasado.count() / veces;

    std::printf("== plataformas-servidor, %d conexiones, %d s por medida\n", CONEXIONES, segundos);
    std::printf("%-34s %14s %10s %10s\n", "", "peticiones/s", "p50", "p99");
    for (const auto& [que, c] : filas)
        std::printf("%-34s %14s %10s %10s\n", que.c_str(), c.porSegundo.c_str(), c.p50.c_str(),
                    c.p99.c_str());
    // Game seconds over real seconds: a 30 s run replayed in 0.5 ms gives 30 / 0.0005, 60000 times
    // faster.
    std::printf(
        "repetición del nivel 4: %s de juego en %.3f ms, %.0f veces más rápido que jugar%s\n",
        textoTiempo(jugado).c_str(), porVez * 1000, jugado / porVez,
        meta ? "" : " (¡no llegó a la bandera!)");
    // The exit status tells whether the replays reached the flag; slow figures don't change it.
    return meta ? 0 : 1;
}
