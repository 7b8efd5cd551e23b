// The exchange as its callers see it: plataformas-servidor started for real on a free port,
// driven over HTTP, on an SQLite file and on a PostgreSQL cluster made for the test; the shipped
// levels published with the solver's routes as their authors' runs.
#include <algorithm>
#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <signal.h>
#include <thread>

#include "cripto.h"
#include "limites.h"
#include "nucleo/fisica.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/repeticion.h"
#include "nucleo/reproduccion.h"
#include "nucleo/tiempo.h"
#include "proceso_prueba.h"
#include "nucleo/resolutor.h"

namespace json = boost::json;

namespace {
// Base is the parameter every Intercambio test runs with. SetUp reads it: PostgreSQL makes a
// cluster before the server starts, while SQLite leaves cluster_ null, and opciones() takes that
// null as the sign to pass a data folder instead of an address. The same test body so runs once
// over each store, and a test whose outcome depends on the store asks GetParam() itself, as
// CopiaMientrasSirve does.
enum class Base { SQLite, PostgreSQL };

// Opened in binary so that no byte is translated: the hashes and sums the tests compare are taken
// over exactly what is on disk. A file that does not open gives an empty vector, not an exception.
Bytes leerArchivo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// HTTP bodies travel as std::string, so file bytes are copied into one unchanged. The string takes
// its length from the range, so zero bytes inside a level or a run neither end it nor get lost.
std::string comoTexto(const Bytes& b) {
    return {b.begin(), b.end()};
}

// A shipped level (0 to 3) and the solver's route on it, as `nivel resolver --repeticion`
// writes it: worked out once per process.
struct Enviado {
    // The file's bytes as they lie on disk, not the decoded level: hash, checksum and base64 are
    // all worked out from these.
    Bytes nivel;
    // Its place in the pack is k + 1 and its checksum is that of the bytes in nivel. Put elsewhere
    // in a pack, the route has to go through enLugar first.
    Repeticion ruta;
};
// The map keeps each result for the life of the process, and std::map leaves references valid when
// more are added, so a caller may hold enviado(0) while asking for enviado(1). No lock guards it:
// a test that calls it from several threads has to ask for that level once beforehand, on one
// thread, so that the threads then just read.
const Enviado& enviado(int k) {
    static std::map<int, Enviado> hechos;
    auto it = hechos.find(k);
    if (it != hechos.end()) return it->second;
    Enviado e;
    e.nivel = leerArchivo(std::filesystem::path(RAIZ_PROYECTO) / "assets" /
                          ("archivonivel" + std::to_string(k) + ".dat"));
    const NivelDecodificado d = decodificarNivel(e.nivel);
    const Solucion s = resolverNivel(d.nivel.plataformas, d.nivel.bandera);
    // Thrown rather than checked with a gtest macro, since the function returns a value. Going on
    // with a route that does not reach the flag would make the tests fail far from the cause.
    if (s.veredicto != Veredicto::Alcanzable) throw std::runtime_error("nivel sin ruta");
    // Places in a pack count from 1 and the files from 0, hence k + 1: archivonivel0.dat gets a
    // route for place 1. The checksum ties the route to these very bytes.
    e.ruta = repeticionDeRuta(s.entradas, k + 1, sumaCrc32(e.nivel));
    return hechos.emplace(k, std::move(e)).first->second;
}

// Levels and runs are addressed by the SHA-256 of their bytes in hexadecimal, 64 digits. A test
// can therefore work out the address of something before sending it, and ask for it afterwards to
// learn whether it was stored.
std::string hashDe(const Bytes& b) {
    return sha256Hex(b);
}

// The encoded run is what gets sent, hashed and compared. One more still frame gives other bytes,
// hence another hash and, to the server, another run; the same route encoded again is the run it
// already knows.
Bytes bytesDe(const Repeticion& r) {
    return codificarRepeticion(r);
}

// The route of a shipped level as the replay of the level in place `lugar` of a pack.
Repeticion enLugar(Repeticion r, int lugar) {
    // The route came in by value, so the copy cached by enviado keeps its own place. The checksum
    // stays as it was, since the level's bytes do not depend on where the pack puts them.
    r.nivel = lugar;
    return r;
}

// The same route with `quietos` frames standing still first: slower by that many frames.
Repeticion conEspera(Repeticion r, int quietos) {
    // The still frames go in front because frames left over after the flag get a run refused. With
    // 60 of them the run is 60 solver frames slower than the route and has a hash of its own; with
    // 0 it is the route itself. Tests use different counts to get as many distinct valid runs of
    // one level as they need.
    r.fotogramas.insert(r.fotogramas.begin(), quietos, FotogramaGrabado{0, DT_RESOLUTOR});
    return r;
}

// A level of no platforms with the flag on the floor of its second page, and a run of right
// held at the solver's frame time to it: a run that crosses a page and nothing else.
const Enviado& llano() {
    // A static made by a lambda is built on the first call and shared from then on; the language
    // makes that first build happen once even with several threads.
    static const Enviado e = [] {
        Nivel n;
        n.bandera = {2600, LIMITE_SUELO};
        Enviado r;
        r.nivel = codificar(n);
        // It is published as a one-level pack, so its place is 1.
        r.ruta.nivel = 1;
        r.ruta.sumaNivel = sumaCrc32(r.nivel);
        // A generous length to begin with, FPS_RESOLUTOR * 10 frames of holding right; the next
        // line cuts it to what the flag needs.
        r.ruta.fotogramas.assign(FPS_RESOLUTOR * 10, {ENTRADA_DERECHA, DT_RESOLUTOR});
        // Playing the run tells how many frames it takes to reach the flag, and the rest must go:
        // a run that carries on past the flag is refused. The test that uses this level asserts
        // that its publish gets a 201 before going further, which also shows that the run did
        // arrive.
        r.ruta.fotogramas.resize(jugarRepeticion(n, r.ruta).fotogramas);
        return r;
    }();
    return e;
}

// The index of the first frame stepped after a crossing onto the next page: the one that holds
// the page wipe's last picture in the game.
std::size_t trasCruceDerecho(const Bytes& nivel, const Repeticion& r) {
    // The physics is stepped here frame by frame because what jugarRepeticion gives back is read
    // for its end, while this needs the moment of the crossing. State is carried from frame to
    // frame in e, starting from a fresh game, with the run's own inputs and durations. If frame k
    // is the one that crosses, k + 1 is returned, counted from 0. Callers also change the frame
    // after that one, so the run has to last at least two frames beyond the crossing.
    const Nivel n = decodificarNivel(nivel).nivel;
    EstadoPartida e;
    for (std::size_t k = 0; k < r.fotogramas.size(); ++k)
        if (avanzarFotograma(e, r.fotogramas[k].entrada, n.plataformas.data(),
                             static_cast<int>(n.plataformas.size()), ANCHO_REFERENCIA,
                             r.fotogramas[k].dt)
                .cruceDerecha)
            return k + 1;
    // There is no index that could stand for a missing crossing: one returned anyway would send
    // the cases to an unrelated frame.
    throw std::runtime_error("la ruta no pasa a la página siguiente");
}

// The route with frame `k` lasting `dt`, cut where it then meets the flag.
Repeticion conFotograma(const Enviado& e, std::size_t k, float dt) {
    // Works on a copy, so the same base run serves for many cases. Changing one duration moves
    // everything that comes after it, and a longer frame can bring the flag nearer; the run is
    // played again and cut where it now ends. Otherwise it could be refused for its leftover
    // frames and not for the duration being tried.
    Repeticion r = e.ruta;
    r.fotogramas[k].dt = dt;
    const FinRepeticion fin = jugarRepeticion(decodificarNivel(e.nivel).nivel, r);
    // Checked before cutting, since a run that misses the flag would be refused for that and the
    // case would say nothing about durations.
    if (!fin.meta) throw std::runtime_error("la ruta cambiada no llega a la bandera");
    r.fotogramas.resize(fin.fotogramas);
    return r;
}

// One entry of the list a pack is published with: the level's file and the run that proves it can
// be finished, both in base64 because they are binary inside JSON. A run sent later on its own
// goes as raw bytes instead, through enviarMarca.
json::object nivelEnPaquete(const Bytes& nivel, const Repeticion& marca) {
    return {{"nivel", aBase64(nivel)}, {"marca", aBase64(bytesDe(marca))}};
}

// Building the body with the JSON library escapes the quotes in a name, so the name reaches the
// server exactly as the test wrote it, markup and all. Bodies that must be malformed are written
// by hand in TablaDePeticionesMalas.
std::string cuerpoPaquete(const std::string& nombre, const json::array& niveles) {
    return json::serialize(json::object{{"nombre", nombre}, {"niveles", niveles}});
}

// Takes n from 1 to 4, as many as there are shipped levels. Level k lands in position k + 1, the
// place its cached route already carries, so no enLugar is needed.
json::array primeros(int n) {
    json::array a;
    for (int k = 0; k < n; ++k)
        a.push_back(nivelEnPaquete(enviado(k).nivel, enviado(k).ruta));
    return a;
}

// Gives each test a temporary folder, a store and a server process of its own, so that names,
// packs and pace limits used up in one test do not reach another. SetUp starts them in order of
// need and TearDown ends them in reverse. The helpers send requests to whichever server is running
// at that moment and mostly hand back the whole answer, leaving the test to judge it.
class Intercambio : public ::testing::TestWithParam<Base> {
  protected:
    // The order matters: the crypto is made ready before any hash is taken, and the cluster has to
    // exist before arrancar(), which asks opciones() for its address.
    void SetUp() override {
        iniciarCripto();
        if (GetParam() == Base::PostgreSQL)
            cluster_ = std::make_unique<ClusterPostgres>(carpeta_.ruta() / "pg");
        arrancar();
    }
    // The server goes first, while its database is still up. Resetting it kills a process that is
    // still running, so a test that cares how the server ends has to end it itself with terminar()
    // or esperarFin().
    void TearDown() override {
        servidor_.reset();
        cluster_.reset();
    }

    // The store part of the command line, shared by the server, by its restarts and by the retirar
    // and copia commands. That is what makes a restarted server find its data and the commands act
    // on the store being served.
    std::vector<std::string> opciones() const {
        if (cluster_) return {"--base", cluster_->direccion()};
        return {"--datos", (carpeta_.ruta() / "datos").string()};
    }
    // The new process is started before the old object is let go, because the right side of the
    // assignment is evaluated first. A test that restarts the server therefore ends the old one
    // beforehand, or two would have the store open for a moment. Each start gets its own log,
    // servidor1.log, then servidor2.log, so the earlier output survives.
    void arrancar() {
        servidor_ = std::make_unique<ServidorEnMarcha>(
            opciones(), carpeta_.ruta() / ("servidor" + std::to_string(++arranques_) + ".log"));
    }
    // Asked anew for each request, since a restarted server may listen on another port.
    unsigned short puerto() const { return servidor_->puerto(); }

    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name.
    Contestacion pedir(const Pedido& p) { return ::pedir(puerto(), p); }
    Contestacion get(const std::string& destino) { return pedir({"GET", destino}); }

    // Registers a player and returns the token that later requests identify themselves with. It
    // uses EXPECT because gtest's ASSERT macros work just in functions that return void. On a
    // refusal the status is reported, and then reading the missing token throws, which ends the
    // test there.
    std::string registrar(const std::string& nombre) {
        const Contestacion c =
            pedir({"POST", "/api/v1/jugadores", json::serialize(json::object{{"nombre", nombre}}),
                   "application/json"});
        EXPECT_EQ(c.estado, 201u) << c.cuerpo;
        return std::string(c.json().at("token").as_string());
    }
    // The answer comes back unchecked, as tests publish both to succeed and to be refused. An
    // empty token sends no Authorization header at all, a different case from a wrong token.
    Contestacion publicar(const std::string& token, const std::string& cuerpo) {
        return pedir({"POST", "/api/v1/paquetes", cuerpo, "application/json", token});
    }
    // The level is named by its hash in the address and the run is the whole body, raw. The server
    // can so be sent a valid run for a level it was not made on, which some tests do.
    Contestacion enviarMarca(const std::string& token, const std::string& nivel,
                             const Bytes& marca) {
        return pedir({"POST", "/api/v1/niveles/" + nivel + "/marcas", comoTexto(marca),
                      "application/octet-stream", token});
    }
    // Reads the count the catalogue states, not the length of the list it came with, which holds
    // one page.
    long long totalPaquetes() { return get("/api/v1/paquetes").json().at("total").as_int64(); }
    // The rows in the order the server gave them, which is part of what the tests check. They are
    // returned by value because the parsed answer they come from is gone when the function ends.
    json::array tabla(const std::string& nivel) {
        const Contestacion c = get("/api/v1/niveles/" + nivel + "/marcas");
        EXPECT_EQ(c.estado, 200u) << c.cuerpo;
        return c.json().at("marcas").as_array();
    }

    // Declared before the cluster and the server so that it is destroyed after them: both keep
    // files inside it.
    CarpetaTemporal carpeta_;
    // Null when the test runs on SQLite; opciones() depends on that.
    std::unique_ptr<ClusterPostgres> cluster_;
    std::unique_ptr<ServidorEnMarcha> servidor_;
    int arranques_ = 0;
};

// Turns the parameter into the last part of the test's name, as in
// Bases/Intercambio.CopiaMientrasSirve/SQLite. gtest wants letters and digits here, without spaces
// or hyphens, and a different name for each value.
std::string nombreBase(const ::testing::TestParamInfo<Base>& i) {
    return i.param == Base::SQLite ? "SQLite" : "PostgreSQL";
}

TEST_P(Intercambio, RegistraUnNombreUnaVezSinDistinguirMayusculas) {
    const Contestacion c =
        pedir({"POST", "/api/v1/jugadores", R"({"nombre": "Ánade"})", "application/json"});
    ASSERT_EQ(c.estado, 201u) << c.cuerpo;
    const std::string token(c.json().at("token").as_string());
    EXPECT_EQ(token.size(), 64u);
    // The same name as given, in capitals and in small letters. The first letter is accented on
    // purpose: folding case for ASCII alone would leave Á and á as different letters and let the
    // name be taken twice.
    for (const char* otro : {"Ánade", "ÁNADE", "ánade"}) {
        const Contestacion d =
            pedir({"POST", "/api/v1/jugadores", json::serialize(json::object{{"nombre", otro}}),
                   "application/json"});
        EXPECT_EQ(d.estado, 409u) << otro;
        EXPECT_NE(d.error().find("ya es de otro jugador"), std::string::npos) << d.cuerpo;
        // The refusal must not hand over the token of the player who has the name, or asking for a
        // name would be enough to become its owner.
        EXPECT_FALSE(d.json().as_object().contains("token"));
    }
    // The token works, and only it.
    const Enviado& e = enviado(0);
    EXPECT_EQ(publicar(token, cuerpoPaquete("Uno", primeros(1))).estado, 201u);
    std::string falso = token;
    // One digit is swapped for another that hexadecimal allows: a leading a becomes b, anything
    // else becomes a. The token keeps its length and its form, so it is refused for belonging to
    // nobody and not for being malformed.
    falso[0] = falso[0] == 'a' ? 'b' : 'a';
    const Contestacion f = publicar(falso, cuerpoPaquete("Dos", primeros(1)));
    EXPECT_EQ(f.estado, 401u);
    EXPECT_EQ(f.error(), "el token no es de ningún jugador");
    (void)e;
}

// Follows a pack all the way round: published, read back as detail, its files downloaded, found in
// the catalogue and published again. The expected hashes are worked out here from the local bytes,
// so a server that altered a file on its way in or out would fail the comparison.
TEST_P(Intercambio, PublicaLosNivelesDelJuegoConLasRutasDelResolutor) {
    const std::string token = registrar("Autora");
    const std::string cuerpo = cuerpoPaquete("Los cuatro del juego", primeros(4));
    const Contestacion c = publicar(token, cuerpo);
    ASSERT_EQ(c.estado, 201u) << c.cuerpo;
    const std::string paquete(c.json().at("paquete").as_string());
    ASSERT_EQ(c.json().at("niveles").as_array().size(), 4u);

    const Contestacion d = get("/api/v1/paquetes/" + paquete);
    ASSERT_EQ(d.estado, 200u) << d.cuerpo;
    const json::object detalle = d.json().as_object();
    EXPECT_EQ(detalle.at("nombre").as_string(), "Los cuatro del juego");
    EXPECT_EQ(detalle.at("autor").as_string(), "Autora");
    const json::array& niveles = detalle.at("niveles").as_array();
    ASSERT_EQ(niveles.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const Enviado& e = enviado(k);
        const json::object& n = niveles[k].as_object();
        // Names worked out before asking: the level's and that of the run that proves it, which
        // the detail gives as comprobacion.
        const std::string hNivel = hashDe(e.nivel), hMarca = hashDe(bytesDe(e.ruta));
        EXPECT_EQ(n.at("hash").as_string(), hNivel) << "nivel " << k + 1;
        EXPECT_EQ(n.at("comprobacion").as_string(), hMarca);
        EXPECT_EQ(n.at("terminadas").as_int64(), 1);
        // The author's run is on the table with the game's clock for it.
        const json::array& marcas = n.at("marcas").as_array();
        ASSERT_EQ(marcas.size(), 1u);
        EXPECT_EQ(marcas[0].at("jugador").as_string(), "Autora");
        // Formatted with the game's own functions from the run's frame durations, so the time on
        // the table has to agree with the game to the last character.
        EXPECT_EQ(marcas[0].at("tiempo").as_string(), textoTiempo(tiempoRepeticion(e.ruta)));
        EXPECT_EQ(marcas[0].at("fotogramas").as_int64(),
                  static_cast<long long>(e.ruta.fotogramas.size()));
        // The files come back byte for byte.
        const Contestacion bn = get("/api/v1/niveles/" + hNivel);
        EXPECT_EQ(bn.estado, 200u);
        EXPECT_EQ(bn.tipo, "application/octet-stream");
        EXPECT_EQ(bn.cuerpo, comoTexto(e.nivel));
        EXPECT_EQ(get("/api/v1/marcas/" + hMarca).cuerpo, comoTexto(bytesDe(e.ruta)));
    }
    const json::object cat = get("/api/v1/paquetes").json().as_object();
    EXPECT_EQ(cat.at("total").as_int64(), 1);
    EXPECT_EQ(cat.at("paquetes").as_array()[0].at("hash").as_string(), paquete);

    // The very same pack again is the one already there.
    const Contestacion otra = publicar(token, cuerpo);
    // Status 200 and nuevo false tell the pack that was already there from a new one, which gets
    // 201. The total staying at 1 shows that nothing was stored twice behind that answer.
    EXPECT_EQ(otra.estado, 200u) << otra.cuerpo;
    EXPECT_EQ(otra.json().at("paquete").as_string(), paquete);
    EXPECT_FALSE(otra.json().at("nuevo").as_bool());
    EXPECT_EQ(totalPaquetes(), 1);
}

// The par is worked out by the server after the publish has been answered, so the test has to ask
// until it is there. It must match the cached route exactly, because enviado ran the same solver
// on the same level.
TEST_P(Intercambio, ElParDelResolutorLlegaDeFondo) {
    const std::string token = registrar("Autora");
    ASSERT_EQ(publicar(token, cuerpoPaquete("Uno y dos", primeros(2))).estado, 201u);
    for (int k = 0; k < 2; ++k) {
        const std::string nivel = hashDe(enviado(k).nivel);
        // Guarded against a hang only; the worker takes well under a second on these.
        json::object par;
        // 6000 tries with 20 ms between them give two minutes of waiting besides the requests. The
        // loop leaves on whatever state is not pendiente, so a par that failed ends it at once,
        // and the assertion after it tells that apart from one that was calculated.
        for (int intento = 0; intento < 6000; ++intento) {
            par = get("/api/v1/niveles/" + nivel + "/marcas").json().at("par").as_object();
            if (par.at("estado").as_string() != "pendiente") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(par.at("estado").as_string(), "calculado");
        EXPECT_EQ(par.at("fotogramas").as_int64(),
                  static_cast<long long>(enviado(k).ruta.fotogramas.size()));
        EXPECT_EQ(par.at("tiempo").as_string(), textoTiempo(tiempoRepeticion(enviado(k).ruta)));
    }
}

TEST_P(Intercambio, UnPaqueteConUnaMarcaQueNoLlegaNoSeGuardaEntero) {
    const std::string token = registrar("Autora");
    Repeticion corta = enviado(1).ruta;
    // Twenty frames short, the run stops before the flag. Its level goes second in the pack, after
    // one that is right, to show that a good level is not kept when a later one fails.
    corta.fotogramas.resize(corta.fotogramas.size() - 20);
    json::array niveles = primeros(1);
    niveles.push_back(nivelEnPaquete(enviado(1).nivel, corta));
    const Contestacion c = publicar(token, cuerpoPaquete("A medias", niveles));
    EXPECT_EQ(c.estado, 422u);
    // Searching backwards from position 0 can match nowhere but at the start, so this checks a
    // prefix in one call and leaves the rest of the message free. The same form is used for the
    // errors further down. The level is counted from 1 in the message.
    EXPECT_EQ(c.error().rfind("la marca del nivel 2 no llega a la bandera", 0), 0u) << c.cuerpo;
    EXPECT_EQ(totalPaquetes(), 0);
    // Not even the first level, whose run was good.
    EXPECT_EQ(get("/api/v1/niveles/" + hashDe(enviado(0).nivel)).estado, 404u);
    EXPECT_EQ(get("/api/v1/marcas/" + hashDe(bytesDe(enviado(0).ruta))).estado, 404u);
}

// One level, two players and four distinct runs, which differ in the still frames put in front: 60
// for the author, then 30, 0 and 10 for the player. The order they are sent in covers a first run,
// a repeated one, an improvement and one that is worse than the record yet better than the first.
TEST_P(Intercambio, UnaMarcaCuentaUnaVezYSoloMejoraElRecord) {
    const std::string autora = registrar("Autora");
    // The pack's run is a slow one: the player's table starts from there.
    json::array niveles;
    niveles.push_back(nivelEnPaquete(enviado(0).nivel, conEspera(enviado(0).ruta, 60)));
    ASSERT_EQ(publicar(autora, cuerpoPaquete("Uno", niveles)).estado, 201u);
    const std::string nivel = hashDe(enviado(0).nivel);
    const std::string jugadora = registrar("Jugadora");

    // Encoded once and kept, so that sending lenta again sends the very same bytes and its hash
    // can be looked for on the table.
    const Bytes lenta = bytesDe(conEspera(enviado(0).ruta, 30));
    const Bytes rapida = bytesDe(enviado(0).ruta);
    const Bytes media = bytesDe(conEspera(enviado(0).ruta, 10));

    const Contestacion primera = enviarMarca(jugadora, nivel, lenta);
    ASSERT_EQ(primera.estado, 201u) << primera.cuerpo;
    EXPECT_TRUE(primera.json().at("mejor").as_bool());
    // Repeats are answered with 200 and nueva false. They must not raise the count either, which
    // is why terminadas is expected to be 2 after them: the author's run and this one.
    for (int k = 0; k < 3; ++k) {
        const Contestacion otra = enviarMarca(jugadora, nivel, lenta);
        EXPECT_EQ(otra.estado, 200u);
        EXPECT_FALSE(otra.json().at("nueva").as_bool());
    }
    // Asks for the table afresh at each call, so it sees what the last run changed. A player
    // without a row gives an empty object, and reading marca from that throws, which fails the
    // test.
    const auto marcaDe = [&](const std::string& nombre) -> json::object {
        for (const json::value& v : tabla(nivel))
            if (v.at("jugador").as_string() == nombre) return v.as_object();
        return {};
    };
    EXPECT_EQ(marcaDe("Jugadora").at("marca").as_string(), hashDe(lenta));
    EXPECT_EQ(get("/api/v1/niveles/" + nivel + "/marcas").json().at("terminadas").as_int64(), 2);

    const Contestacion mejor = enviarMarca(jugadora, nivel, rapida);
    EXPECT_EQ(mejor.estado, 201u);
    EXPECT_TRUE(mejor.json().at("mejor").as_bool());
    EXPECT_EQ(marcaDe("Jugadora").at("marca").as_string(), hashDe(rapida));

    // A valid run that does not beat the record is still new, hence 201, but mejor is false and
    // the table keeps the faster one. With 10 still frames it beats the 30 of the first run, so a
    // comparison with anything but the current best would go wrong here.
    const Contestacion peor = enviarMarca(jugadora, nivel, media);
    EXPECT_EQ(peor.estado, 201u);
    EXPECT_FALSE(peor.json().at("mejor").as_bool());
    const json::object record = marcaDe("Jugadora");
    EXPECT_EQ(record.at("marca").as_string(), hashDe(rapida));
    EXPECT_EQ(record.at("tiempo").as_string(), textoTiempo(tiempoRepeticion(enviado(0).ruta)));
    // The table: one line per player, fastest first; every distinct run counted once.
    const json::array t = tabla(nivel);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].at("jugador").as_string(), "Jugadora");
    EXPECT_EQ(t[1].at("jugador").as_string(), "Autora");
    // Four: the author's run and the three different ones of the player. The three repeats sent
    // above add nothing.
    EXPECT_EQ(get("/api/v1/niveles/" + nivel + "/marcas").json().at("terminadas").as_int64(), 4);
}

// The frame times the game makes are taken: a run at its 240 frames a second, and frames at
// either bound exactly.
TEST_P(Intercambio, AceptaLosTiemposDeFotogramaDelJuego) {
    const std::string autora = registrar("Autora");
    ASSERT_EQ(publicar(autora, cuerpoPaquete("Uno", primeros(1))).estado, 201u);
    const std::string nivel = hashDe(enviado(0).nivel);
    const NivelDecodificado d = decodificarNivel(enviado(0).nivel);
    // The solver's keys, each held for four frames of 1/240 s, cut where the flag is met.
    Repeticion rapida = enviado(0).ruta;
    // Emptied to be filled with shorter frames; the rest of the copied route, its place and
    // checksum, is kept.
    rapida.fotogramas.clear();
    for (const FotogramaGrabado& f : enviado(0).ruta.fotogramas)
        for (int k = 0; k < 4; ++k)
            rapida.fotogramas.push_back({f.entrada, 1.0f / FPS_JUEGO});
    // With finer steps the flag may be met at another frame than four times the original one, so
    // the run is played here to find out where. Arrival is asserted before the cut, as the cut
    // would mean nothing without it.
    const FinRepeticion fin = jugarRepeticion(d.nivel, rapida);
    ASSERT_TRUE(fin.meta);
    rapida.fotogramas.resize(fin.fotogramas);
    Repeticion bordes = enviado(0).ruta;
    // Two still frames in front, one as short and one as long as a run may have. Both bounds
    // belong to the range: a strict comparison on either side would refuse this run.
    bordes.fotogramas.insert(bordes.fotogramas.begin(), {{0, MIN_DT_MARCA}, {0, MAX_DT_MARCA}});
    const std::string jugadora = registrar("Jugadora");
    for (const Repeticion& r : {rapida, bordes}) {
        const Contestacion c = enviarMarca(jugadora, nivel, bytesDe(r));
        EXPECT_EQ(c.estado, 201u) << c.cuerpo;
        // Durations differ from frame to frame here, so the time cannot come from counting frames:
        // it has to be the sum of what each one lasted.
        EXPECT_EQ(c.json().at("tiempo").as_string(), textoTiempo(tiempoRepeticion(r)));
    }
}

// Runs the game could not have made, or that are not of this level, or not finished.
TEST_P(Intercambio, RechazaLasMarcasQueNoSeSostienen) {
    const std::string autora = registrar("Autora");
    ASSERT_EQ(publicar(autora, cuerpoPaquete("Uno y dos", primeros(2))).estado, 201u);
    const std::string nivel = hashDe(enviado(0).nivel);
    const std::string jugadora = registrar("Jugadora");

    // Applies one change to a fresh copy of a valid route and encodes it. Each case built with it
    // differs from a run the server takes in that change alone, so the refusal can be put down to
    // it.
    const auto cambiada = [](auto cambio) {
        Repeticion r = enviado(0).ruta;
        cambio(r);
        return bytesDe(r);
    };
    // que names the case when a check fails, and mensaje is the start of the error that is
    // expected, not all of it.
    struct Caso {
        const char* que;
        Bytes marca;
        std::string token;
        unsigned estado;
        std::string mensaje;
    };
    // The case of the cut file takes three bytes off this longer copy. With n bytes in the encoded
    // route that leaves n + 1 - 3, so what is sent lacks the last two bytes of a whole file.
    Bytes cola = bytesDe(enviado(0).ruta);
    cola.push_back(0);
    // Frames are counted from 1 in the messages: index 5 is fotograma 6, and when all durations
    // are wrong the first is the one named. The 347 is the length of the solver's route on the
    // first level less the one frame taken off, so it changes if the solver or that level does.
    // The last cases send a valid run and vary the token: none, well formed but unknown, and
    // malformed; the last two get the same answer.
    const std::vector<Caso> casos = {
        {"tiempos de fotograma diminutos", cambiada([](Repeticion& r) {
             for (auto& f : r.fotogramas)
                 f.dt = 1.0f / 2000.0f;
         }),
         jugadora, 422, "la marca tiene en el fotograma 1 una duración que el juego no da"},
        {"un fotograma de un segundo", cambiada([](Repeticion& r) { r.fotogramas[5].dt = 1.0f; }),
         jugadora, 422, "la marca tiene en el fotograma 6 una duración que el juego no da"},
        {"un fotograma de tiempo cero", cambiada([](Repeticion& r) { r.fotogramas[0].dt = 0; }),
         jugadora, 422, "la marca tiene en el fotograma 1 una duración que el juego no da"},
        {"de otro nivel", bytesDe(enviado(1).ruta), jugadora, 422,
         "la marca se grabó en otro nivel"},
        {"cortada antes de la bandera",
         cambiada([](Repeticion& r) { r.fotogramas.resize(r.fotogramas.size() - 1); }), jugadora,
         422, "la marca no llega a la bandera en sus 347 fotogramas"},
        {"sigue tras la bandera", cambiada([](Repeticion& r) {
             r.fotogramas.push_back({0, DT_RESOLUTOR});
         }),
         jugadora, 422, "la marca sigue 1 fotogramas después de llegar a la bandera"},
        {"un archivo cortado", Bytes(cola.begin(), cola.end() - 3), jugadora, 422,
         "la marca no se puede leer: La repetición «la repetición» está dañada"},
        {"sin token", bytesDe(enviado(0).ruta), "", 401, "falta la cabecera"},
        {"con un token que no es de nadie", bytesDe(enviado(0).ruta), std::string(64, 'a'), 401,
         "el token no es de ningún jugador"},
        {"con un token mal formado", bytesDe(enviado(0).ruta), "nada", 401,
         "el token no es de ningún jugador"},
    };
    // The loop goes on after a failure, so one run of the test reports all the cases that broke.
    for (const Caso& c : casos) {
        const Contestacion r = enviarMarca(c.token, nivel, c.marca);
        EXPECT_EQ(r.estado, c.estado) << c.que << ": " << r.cuerpo;
        EXPECT_EQ(r.error().rfind(c.mensaje, 0), 0u) << c.que << ": " << r.cuerpo;
    }
    // Nothing of them is on the table: the author's run alone.
    EXPECT_EQ(tabla(nivel).size(), 1u);
    EXPECT_EQ(get("/api/v1/niveles/" + nivel + "/marcas").json().at("terminadas").as_int64(), 1);
    // A level that is not stored takes no runs.
    const Contestacion sin = enviarMarca(jugadora, std::string(64, '0'), bytesDe(enviado(0).ruta));
    // Both the run and the token are good here, so the level's absence is what is left to refuse.
    EXPECT_EQ(sin.estado, 404u);
}

// Crossing onto the next page the game holds the wipe's last picture, and the frame after the
// crossing counts that hold: that frame alone may last as long, and no longer.
TEST_P(Intercambio, SoloElFotogramaTrasCruzarDePaginaLlevaLaCortinilla) {
    const std::string autora = registrar("Autora");
    ASSERT_EQ(publicar(autora, cuerpoPaquete("Llano", json::array{nivelEnPaquete(llano().nivel,
                                                                                 llano().ruta)}))
                  .estado,
              201u)
        << "la ruta del llano";
    const std::string nivel = hashDe(llano().nivel);
    // The cases are placed around this index: k - 1 is the frame that crosses, k the one allowed
    // to last longer, and k + 1 an ordinary frame again.
    const std::size_t k = trasCruceDerecho(llano().nivel, llano().ruta);
    // fotograma is an index from 0; the server's message counts from 1, hence the + 1 when the
    // expected error is built.
    struct Caso {
        const char* que;
        std::size_t fotograma;
        float dt;
        bool vale;
    };
    // The larger bound is tried at k exactly and one per cent above it, then on the frames to
    // either side, where it must be refused. The last case puts the ordinary bound on k + 1, to
    // show that what was refused there was the duration and not the frame.
    const Caso casos[] = {
        {"tras el cruce, a su límite", k, MAX_DT_TRAS_CRUCE, true},
        {"tras el cruce, más que la cortinilla", k, MAX_DT_TRAS_CRUCE * 1.01f, false},
        {"uno después", k + 1, MAX_DT_TRAS_CRUCE, false},
        {"el del cruce mismo", k - 1, MAX_DT_TRAS_CRUCE, false},
        {"uno después, al límite de siempre", k + 1, MAX_DT_MARCA, true},
    };
    const std::string jugadora = registrar("Jugadora");
    for (const Caso& c : casos) {
        // Each case gets a run changed in one frame and cut again at the flag, so those that are
        // accepted differ from one another and from the author's, and get 201 for being new.
        const Repeticion r = conFotograma(llano(), c.fotograma, c.dt);
        const Contestacion res = enviarMarca(jugadora, nivel, bytesDe(r));
        if (c.vale) {
            EXPECT_EQ(res.estado, 201u) << c.que << ": " << res.cuerpo;
            // The server's count has to match the length after the cut: it played the run with the
            // long frame in it and met the flag at the same point as here.
            EXPECT_EQ(res.json().at("fotogramas").as_int64(),
                      static_cast<long long>(r.fotogramas.size()))
                << c.que;
        } else {
            EXPECT_EQ(res.estado, 422u) << c.que << ": " << res.cuerpo;
            EXPECT_EQ(res.error(), "la marca tiene en el fotograma " +
                                       std::to_string(c.fotograma + 1) +
                                       " una duración que el juego no da")
                << c.que;
        }
    }
}

TEST_P(Intercambio, LasPaginasEscapanLosNombres) {
    // A name with markup is accepted as it is when registering; making it harmless is the work of
    // the page that shows it.
    const std::string marcado = "<b>Ana</b>";
    const std::string token = registrar(marcado);
    // The pack's name carries the five characters that mean something in HTML: the two angle
    // brackets, the double quote, the ampersand and the apostrophe.
    const Contestacion c =
        publicar(token, cuerpoPaquete("<script>alert(\"x\")</script>&'", primeros(1)));
    ASSERT_EQ(c.estado, 201u) << c.cuerpo;
    const std::string paquete(c.json().at("paquete").as_string());
    // The catalogue, the pack, the level and the front page show names each in its own way, so
    // each has to be asked for. For every one of them the raw tags must be absent and the escaped
    // name present; without the second check a page that left the name out would pass.
    for (const std::string& destino : {std::string("/paquetes"), "/paquetes/" + paquete,
                                       "/niveles/" + hashDe(enviado(0).nivel), std::string("/")}) {
        const Contestacion p = get(destino);
        EXPECT_EQ(p.estado, 200u) << destino;
        EXPECT_EQ(p.tipo, "text/html; charset=utf-8");
        EXPECT_EQ(p.cuerpo.find("<script>"), std::string::npos) << destino;
        EXPECT_EQ(p.cuerpo.find("<b>"), std::string::npos) << destino;
        EXPECT_NE(p.cuerpo.find("&lt;b&gt;Ana&lt;/b&gt;"), std::string::npos) << destino;
    }
    const Contestacion p = get("/paquetes/" + paquete);
    // Here the whole pack name is looked for in its escaped form, which also covers the quote, the
    // ampersand and the apostrophe.
    EXPECT_NE(p.cuerpo.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;&#39;"),
              std::string::npos);
    EXPECT_NE(p.cuerpo.find("plataformas://127.0.0.1:" + std::to_string(puerto()) + "/paquete/" +
                            paquete),
              std::string::npos);
}

// A level's table gives each run a link the desktop game races, with the host the page was asked
// by; a Host that is not one is never copied into the page.
TEST_P(Intercambio, LaTablaDeUnNivelEnlazaCadaMarcaParaElJuego) {
    const std::string autora = registrar("Autora");
    json::array lento;
    // The author's run is made 60 frames slower so that the player can send the plain route as a
    // different run. The table then has two rows with two hashes, and each link can be told from
    // the other.
    lento.push_back(nivelEnPaquete(enviado(0).nivel, conEspera(enviado(0).ruta, 60)));
    ASSERT_EQ(publicar(autora, cuerpoPaquete("Uno", lento)).estado, 201u);
    const std::string nivel = hashDe(enviado(0).nivel);
    ASSERT_EQ(enviarMarca(registrar("Jugadora"), nivel, bytesDe(enviado(0).ruta)).estado, 201u);
    // Counts where trozo begins in texto, moving on one character after each find. Counting,
    // rather than just finding, also catches a link written twice.
    const auto veces = [](const std::string& texto, const std::string& trozo) {
        int n = 0;
        for (auto k = texto.find(trozo); k != std::string::npos; k = texto.find(trozo, k + 1))
            ++n;
        return n;
    };
    // Written by hand because the test has to choose the Host header, including values an ordinary
    // client would not send.
    const auto pagina = [&](const std::string& anfitrion) {
        return pedirEnBruto(puerto(),
                            "GET /niveles/" + nivel + " HTTP/1.1\r\nHost: " + anfitrion +
                                "\r\nConnection: close\r\n\r\n",
                            false);
    };
    const json::array t = tabla(nivel);
    ASSERT_EQ(t.size(), 2u);
    struct Caso {
        std::string anfitrion, enlazado;
    };
    const std::string propio = "127.0.0.1:" + std::to_string(puerto());
    // The server's own address and an IPv6 one with its port are copied into the links. The other
    // two, one with a quote and tags and one with a space, are no host at all, and the links then
    // name localhost.
    for (const Caso& c : std::vector<Caso>{{propio, propio},
                                           {"[::1]:8090", "[::1]:8090"},
                                           {"x\"><b>y</b>", "localhost"},
                                           {"a b", "localhost"}}) {
        const Contestacion p = pagina(c.anfitrion);
        ASSERT_EQ(p.estado, 200u) << c.anfitrion;
        EXPECT_EQ(p.cuerpo.find("<b>"), std::string::npos) << c.anfitrion;
        // Two runs on the table, so two links and no more, whatever the host was.
        EXPECT_EQ(veces(p.cuerpo, "plataformas://"), 2) << c.anfitrion;
        for (const json::value& v : t) {
            const std::string marca(v.at("marca").as_string());
            // The quotes are part of what is looked for, so the attribute has to hold exactly this
            // address, with nothing before or after it.
            EXPECT_EQ(veces(p.cuerpo, "\"plataformas://" + c.enlazado + "/marca/" + marca + "\""),
                      1)
                << c.anfitrion << " " << marca;
            EXPECT_EQ(veces(p.cuerpo, "\"/api/v1/marcas/" + marca + "\""), 1) << marca;
        }
    }
}

TEST_P(Intercambio, ElCatalogoOrdenaBuscaYPagina) {
    const std::string a = registrar("Ana"), b = registrar("Bea");
    ASSERT_EQ(publicar(a, cuerpoPaquete("Montaña 100%", primeros(1))).estado, 201u);
    ASSERT_EQ(publicar(b, cuerpoPaquete("Valle_bajo", primeros(2))).estado, 201u);
    // The first pack's level is the second's first too: a run on it counts for both.
    const auto nombres = [&](const std::string& consulta) {
        std::vector<std::string> v;
        // Kept in a variable for the whole loop: going over a reference taken from a temporary
        // answer would leave it dangling once the temporary is destroyed.
        const json::value respuesta = get("/api/v1/paquetes" + consulta).json();
        for (const json::value& p : respuesta.at("paquetes").as_array())
            v.emplace_back(p.at("nombre").as_string());
        return v;
    };
    // The name was given with a small ñ and is looked for here with the capital one, %C3%91 in
    // UTF-8, and with the rest in capitals too. The next search uses %C3%B1, the small letter, so
    // case is ignored beyond ASCII.
    EXPECT_EQ(nombres("?buscar=MONTA%C3%91A").size(), 1u);
    EXPECT_EQ(nombres("?buscar=" + std::string("Monta%C3%B1a")),
              std::vector<std::string>{"Montaña 100%"});
    // The search's % and _ are letters, not patterns.
    EXPECT_EQ(nombres("?buscar=100%25"), std::vector<std::string>{"Montaña 100%"});
    EXPECT_EQ(nombres("?buscar=e_b"), std::vector<std::string>{"Valle_bajo"});
    // Were the underscore a wildcard, a_a would match the aña in Montaña. Finding nothing shows
    // that it is taken as a letter.
    EXPECT_TRUE(nombres("?buscar=a_a").empty());
    // The run on the shared level counts for both packs, and the second has its other level's run
    // besides: two against one, so it comes first.
    EXPECT_EQ(nombres("?orden=terminados").front(), "Valle_bajo");
    // A page past the last is a valid request with an empty list, while 0, a word or an unknown
    // order are refused with 400.
    EXPECT_EQ(nombres("?pagina=2").size(), 0u);
    EXPECT_EQ(get("/api/v1/paquetes?orden=raro").estado, 400u);
    EXPECT_EQ(get("/api/v1/paquetes?pagina=0").estado, 400u);
    EXPECT_EQ(get("/api/v1/paquetes?pagina=x").error(), "la página es un número de 1 a 100000");
}

// Each bad request: its status and message, and nothing stored by any of them.
TEST_P(Intercambio, TablaDePeticionesMalas) {
    const std::string token = registrar("Autora");
    const std::string nivel0 = aBase64(enviado(0).nivel);
    const std::string marca0 = aBase64(bytesDe(enviado(0).ruta));
    // Takes the list as text and pastes it in, so that a case can send something that is not a
    // list or an entry that is not an object.
    const auto paqueteCon = [&](const std::string& niveles) {
        return R"({"nombre": "P", "niveles": )" + niveles + "}";
    };
    // One byte too many after a complete level, whatever its value, and below the same level with
    // its last byte gone: the file must end exactly where the level does.
    Bytes conCola = enviado(0).nivel;
    conCola.push_back(7);
    Bytes cortado(enviado(0).nivel.begin(), enviado(0).nivel.end() - 1);
    std::string hondo;
    for (int k = 0; k < 50; ++k)
        hondo += "[";
    // A case is either raw bytes or a Pedido. Raw ones are for what a proper client cannot
    // produce: a false length, a broken start line, a request that stops halfway. cerrarEscritura
    // matters just for these; it tells the server that no more is coming, so that it need not wait
    // for the rest.
    struct Caso {
        const char* que;
        std::string bytes; // the raw request; or, when empty, `pedido`
        Pedido pedido;
        unsigned estado;
        std::string mensaje; // the start of the error
        bool cerrarEscritura = false;
    };
    // It has the name of the namespace alias, yet json::serialize below still works: a name
    // followed by :: is looked up among namespaces and types, so this variable is passed over.
    const std::string json = "application/json";
    // The beginning of a registration, left open: each case adds its own length or encoding, the
    // blank line and the body.
    const std::string cabecera = "POST /api/v1/jugadores HTTP/1.1\r\nHost: x\r\n"
                                 "Content-Type: application/json\r\n";
    // The cases with a length one over the bound send no body, so they are refused on the header
    // alone. The chunked one states no total: its piece of 0x2000, that is 8192 bytes, passes the
    // 4096 while being read. Names are tried with 33 characters against a limit of 32, with a
    // bell, a zero and the mark that reverses writing direction, and with a space in front. A
    // level's faults get 422, while a body of the wrong shape gets 400.
    const std::vector<Caso> casos = {
        {"cuerpo demasiado grande para registrarse",
         cabecera + "Content-Length: " + std::to_string(MAX_CUERPO_PEQUENO + 1) + "\r\n\r\n",
         {},
         413,
         "el cuerpo pasa de los 4096 bytes"},
        {"cuerpo demasiado grande para publicar",
         "POST /api/v1/paquetes HTTP/1.1\r\nHost: x\r\nContent-Length: " +
             std::to_string(MAX_CUERPO_PAQUETE + 1) + "\r\n\r\n",
         {},
         413,
         "el cuerpo pasa de los"},
        {"cuerpo demasiado grande para una marca",
         "POST /api/v1/niveles/" + hashDe(enviado(0).nivel) +
             "/marcas HTTP/1.1\r\nHost: x\r\nContent-Length: " +
             std::to_string(MAX_CUERPO_MARCA + 1) + "\r\n\r\n",
         {},
         413,
         "el cuerpo pasa de los " + std::to_string(MAX_CUERPO_MARCA)},
        {"cuerpo por trozos demasiado grande",
         cabecera + "Transfer-Encoding: chunked\r\n\r\n2000\r\n" + std::string(0x2000, ' ') +
             "\r\n0\r\n\r\n",
         {},
         413,
         "el cuerpo pasa de los 4096 bytes"},
        {"cabecera demasiado grande",
         "GET / HTTP/1.1\r\nHost: x\r\nX-Relleno: " + std::string(MAX_CABECERA, 'a') + "\r\n\r\n",
         {},
         431,
         "la cabecera de la petición pasa de"},
        {"petición cortada",
         cabecera + "Content-Length: 100\r\n\r\n{\"nombre\": \"Cor",
         {},
         400,
         "la petición llegó cortada",
         true},
        {"no es HTTP", "GET / XTTP/1.1\r\n\r\n", {}, 400, "la petición no es HTTP válido"},
        {"bytes sin sentido",
         std::string("\x00\x01\x02\r\n\r\n", 7),
         {},
         400,
         "la petición no es HTTP válido"},
        {"dirección con bytes sin codificar",
         "GET /paquetes?buscar=\xc3\xb1 HTTP/1.1\r\nHost: x\r\n\r\n",
         {},
         400,
         "la dirección pedida no es válida"},
        {"no es JSON",
         "",
         {"POST", "/api/v1/jugadores", "{nombre", json},
         400,
         "el cuerpo no es JSON válido"},
        {"JSON con UTF-8 roto",
         "",
         {"POST", "/api/v1/jugadores", "{\"nombre\": \"a\xff\"}", json},
         400,
         "el cuerpo no es JSON válido"},
        {"JSON demasiado hondo",
         "",
         {"POST", "/api/v1/jugadores", hondo, json},
         400,
         "el cuerpo no es JSON válido"},
        {"JSON que no es un objeto",
         "",
         {"POST", "/api/v1/jugadores", "[1]", json},
         400,
         "el cuerpo no es un objeto JSON"},
        {"nombre que no es texto",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": 5})", json},
         400,
         "el campo «nombre» no es un texto"},
        {"falta el nombre",
         "",
         {"POST", "/api/v1/jugadores", "{}", json},
         400,
         "falta el campo «nombre»"},
        {"otro tipo de cuerpo",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": "X"})", "text/plain"},
         415,
         "el cuerpo debe ser application/json"},
        {"nombre vacío",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": ""})", json},
         400,
         "el nombre del jugador está vacío"},
        {"nombre demasiado largo",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": ")" + std::string(33, 'n') + "\"}", json},
         400,
         "el nombre del jugador tiene 33 caracteres, más de los 32"},
        {"nombre con un control",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": "Eva\u0007"})", json},
         400,
         "el nombre del jugador tiene un carácter de control o invisible"},
        {"nombre que se da la vuelta",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": "Eva\u202e"})", json},
         400,
         "el nombre del jugador tiene un carácter de control o invisible"},
        {"nombre con un cero",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": "Eva\u0000x"})", json},
         400,
         "el nombre del jugador tiene un carácter de control o invisible"},
        {"nombre con espacio delante",
         "",
         {"POST", "/api/v1/jugadores", R"({"nombre": " Eva"})", json},
         400,
         "el nombre del jugador empieza o acaba con un espacio"},
        {"publicar sin token",
         "",
         {"POST", "/api/v1/paquetes", paqueteCon("[]"), json},
         401,
         "falta la cabecera «Authorization: Bearer …»"},
        {"publicar sin niveles",
         "",
         {"POST", "/api/v1/paquetes", R"({"nombre": "P"})", json, token},
         400,
         "falta el campo «niveles»"},
        {"niveles que no son lista",
         "",
         {"POST", "/api/v1/paquetes", paqueteCon("{}"), json, token},
         400,
         "el campo «niveles» no es una lista"},
        {"ningún nivel",
         "",
         {"POST", "/api/v1/paquetes", paqueteCon("[]"), json, token},
         400,
         "un paquete tiene de 1 a 4 niveles, no 0"},
        {"cinco niveles",
         "",
         {"POST", "/api/v1/paquetes",
          paqueteCon(
              json::serialize(json::array(5, json::object{{"nivel", nivel0}, {"marca", marca0}}))),
          json, token},
         400,
         "un paquete tiene de 1 a 4 niveles, no 5"},
        {"nivel que no es objeto",
         "",
         {"POST", "/api/v1/paquetes", paqueteCon("[3]"), json, token},
         400,
         "el nivel 1 no es un objeto"},
        {"nivel sin marca",
         "",
         {"POST", "/api/v1/paquetes", paqueteCon(R"([{"nivel": ")" + nivel0 + "\"}]"), json, token},
         400,
         "falta el campo «marca» del nivel 1"},
        {"nivel que no es base64",
         "",
         {"POST", "/api/v1/paquetes",
          paqueteCon(R"([{"nivel": "no es base64!", "marca": ")" + marca0 + "\"}]"), json, token},
         400,
         "el campo «nivel» del nivel 1 no es base64"},
        {"nivel cortado",
         "",
         {"POST", "/api/v1/paquetes",
          paqueteCon(R"([{"nivel": ")" + aBase64(cortado) + R"(", "marca": ")" + marca0 + "\"}]"),
          json, token},
         422,
         "el nivel 1 está cortado"},
        {"nivel con bytes de más",
         "",
         {"POST", "/api/v1/paquetes",
          paqueteCon(R"([{"nivel": ")" + aBase64(conCola) + R"(", "marca": ")" + marca0 + "\"}]"),
          json, token},
         422,
         "el nivel 1 tiene 1 bytes de más tras la bandera"},
        {"nombre de paquete con un control",
         "",
         {"POST", "/api/v1/paquetes",
          R"({"nombre": "P\n", "niveles": [{"nivel": ")" + nivel0 + R"(", "marca": ")" + marca0 +
              "\"}]}",
          json, token},
         400,
         "el nombre del paquete tiene un carácter de control o invisible"},
        {"dirección desconocida", "", {"GET", "/api/v1/nada"}, 404, "no hay nada en esa dirección"},
        {"hash que no es hash",
         "",
         {"GET", "/api/v1/niveles/ABC"},
         404,
         "no hay nada en esa dirección"},
        {"nivel que no está",
         "",
         {"GET", "/api/v1/niveles/" + std::string(64, 'f')},
         404,
         "no hay ningún nivel"},
        {"paquete que no está",
         "",
         {"GET", "/api/v1/paquetes/" + std::string(64, 'f')},
         404,
         "no hay ningún paquete"},
        {"método que la dirección no admite",
         "",
         {"DELETE", "/api/v1/paquetes"},
         405,
         "esa dirección no admite DELETE"},
        {"método inventado",
         "",
         {"BORRA", "/api/v1/jugadores"},
         405,
         "esa dirección no admite BORRA"},
    };
    for (const Caso& c : casos) {
        // An empty bytes means the case is a Pedido for the ordinary client. The choice is made on
        // the field itself, so a raw case cannot be an empty request.
        const Contestacion r =
            c.bytes.empty() ? pedir(c.pedido) : pedirEnBruto(puerto(), c.bytes, c.cerrarEscritura);
        EXPECT_EQ(r.estado, c.estado) << c.que << ": " << r.cuerpo;
        EXPECT_EQ(r.error().rfind(c.mensaje, 0), 0u) << c.que << ": " << r.cuerpo;
        // Refusals have the same form wherever they arise, even for bytes that were not HTTP: a
        // caller can read the error field without first asking what came back.
        EXPECT_EQ(r.tipo, "application/json") << c.que;
    }
    // Some of the refused packs carried a valid level, so both the packs and that level are looked
    // for.
    EXPECT_EQ(totalPaquetes(), 0);
    EXPECT_EQ(get("/api/v1/niveles/" + hashDe(enviado(0).nivel)).estado, 404u);
    // None of the refused names was taken.
    for (const char* nombre : {"Cor", "X", "Eva"})
        registrar(nombre);
}

// Killed outright while publishing: after a restart each pack is whole or absent, and what
// was there before is all there.
TEST_P(Intercambio, MuertoAlPublicarNoDejaNadaAMedias) {
    // Prepares the state that has to survive: a pack with the first level, two players and two
    // runs on it. The packs sent later use the other three levels, so that the table compared here
    // is not changed by them.
    const std::string token = registrar("Autora");
    ASSERT_EQ(publicar(token, cuerpoPaquete("Antes", primeros(1))).estado, 201u);
    const std::string jugadora = registrar("Jugadora");
    const Bytes lenta = bytesDe(conEspera(enviado(0).ruta, 5));
    ASSERT_EQ(enviarMarca(jugadora, hashDe(enviado(0).nivel), lenta).estado, 201u);
    // The par may land meanwhile: the runs are what must stay.
    const auto marcas = [&] {
        // Takes just the runs and their count out of the answer, as text, so that before and after
        // can be compared in one go, including the order of the rows.
        const json::object t =
            get("/api/v1/niveles/" + hashDe(enviado(0).nivel) + "/marcas").json().as_object();
        return json::serialize(t.at("marcas")) + json::serialize(t.at("terminadas"));
    };
    const std::string antes = marcas();

    // Killed as soon as the request is sent, then once it is answered: the pack then must be
    // there, whole.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        json::array niveles;
        // Levels 1 to 3 take places 1 to 3 here, one less than their routes carry, hence enLugar.
        // The still frames change with the round, which makes the runs, and with the name the
        // pack, different each time: a pack left by an earlier round is not mistaken for this one.
        for (int k = 1; k < 4; ++k)
            niveles.push_back(
                nivelEnPaquete(enviado(k).nivel, enLugar(conEspera(enviado(k).ruta, vuelta), k)));
        const std::string cuerpo = cuerpoPaquete("En vuelo " + std::to_string(vuelta), niveles);
        {
            // Written through a raw connection because the test must get control back as soon as
            // the bytes are sent, without waiting for an answer that may not come.
            ConexionCruda conexion(puerto());
            conexion.escribir("POST /api/v1/paquetes HTTP/1.1\r\nHost: x\r\n"
                              "Content-Type: application/json\r\nAuthorization: Bearer " +
                              token + "\r\nContent-Length: " + std::to_string(cuerpo.size()) +
                              "\r\n\r\n" + cuerpo);
            // In the last round the answer is read before the kill. From a 201 on the server has
            // promised the pack, so after the restart it must be there; in the other rounds either
            // outcome is right.
            if (vuelta == 2) {
                EXPECT_EQ(conexion.leer().estado, 201u);
            }
            // Waits for the process to be gone, so the next one does not share the store with it.
            servidor_->matar();
        }
        arrancar();

        EXPECT_EQ(marcas(), antes);
        // Finds the packs of this and earlier rounds that landed. Their number is not known
        // beforehand, so the checks work from what is found.
        const json::array paquetes =
            get("/api/v1/paquetes?buscar=En%20vuelo").json().at("paquetes").as_array();
        // The 1 is the pack published at the start. A pack that counts in the total but is missing
        // from the listing, or the reverse, breaks the sum.
        EXPECT_EQ(totalPaquetes(), 1 + static_cast<long long>(paquetes.size()));
        for (const json::value& p : paquetes) {
            const json::object d =
                get("/api/v1/paquetes/" + std::string(p.at("hash").as_string())).json().as_object();
            const json::array& ns = d.at("niveles").as_array();
            // Whole means its three levels, and below that the file of each level and of each run
            // can be fetched too: a row whose file was not stored would show up here.
            ASSERT_EQ(ns.size(), 3u);
            for (const json::value& n : ns) {
                EXPECT_EQ(get("/api/v1/niveles/" + std::string(n.at("hash").as_string())).estado,
                          200u);
                EXPECT_EQ(
                    get("/api/v1/marcas/" + std::string(n.at("comprobacion").as_string())).estado,
                    200u);
            }
        }
        // No pack of them landed: none of their levels either.
        if (paquetes.empty()) {
            // These levels were sent in the interrupted packs and nowhere else, so finding one
            // without a pack would mean that part of a publish was kept.
            for (int k = 1; k < 4; ++k)
                EXPECT_EQ(get("/api/v1/niveles/" + hashDe(enviado(k).nivel)).estado, 404u);
        }
        if (vuelta == 2) {
            EXPECT_FALSE(paquetes.empty());
        }
    }
}

// SIGTERM: the server ends by itself with status 0, and a new start finds all it had.
TEST_P(Intercambio, TerminaConSigtermYConservaLosDatos) {
    const std::string token = registrar("Autora");
    const Contestacion c = publicar(token, cuerpoPaquete("Guardado", primeros(1)));
    ASSERT_EQ(c.estado, 201u);
    // The status is that of the process itself; ended by the signal instead of by its own exit, it
    // would not be 0.
    EXPECT_EQ(servidor_->terminar(), 0);
    arrancar();
    EXPECT_EQ(get("/api/v1/paquetes/" + std::string(c.json().at("paquete").as_string())).estado,
              200u);
    // The old token still works after the restart, so players are kept as well as packs. The level
    // is the same, but the new name makes it another pack, hence 201.
    EXPECT_EQ(publicar(token, cuerpoPaquete("Después", primeros(1))).estado, 201u);
}

// PostgreSQL restarted under a running server: what was asked meanwhile fails with a 500 in
// Spanish, and the server then works again on its own.
TEST(PostgresReiniciado, ElServidorVuelveAConectarse) {
    // Outside the Intercambio suite because it makes sense on PostgreSQL alone and needs an extra
    // option. The objects are declared in order of need, so on leaving the server ends first, then
    // the cluster, and the folder last.
    iniciarCripto();
    CarpetaTemporal carpeta;
    ClusterPostgres cluster(carpeta.ruta() / "pg");
    // Some fifty players from one address: over the registrations' pace, which is not what
    // this test is about.
    ServidorEnMarcha servidor({"--sin-limites-de-ritmo", "--base", cluster.direccion()},
                              carpeta.ruta() / "servidor.log");
    const auto registrar = [&](const std::string& nombre) {
        return pedir(servidor.puerto(),
                     {"POST", "/api/v1/jugadores",
                      json::serialize(json::object{{"nombre", nombre}}), "application/json"});
    };
    ASSERT_EQ(registrar("Antes").estado, 201u);
    cluster.detener();
    // Every pooled session meets the loss once; each such request is refused, none hangs.
    for (int k = 0; k < 16; ++k) {
        // A different name each time, so a failure cannot be a name already taken.
        const Contestacion c = registrar("Durante" + std::to_string(k));
        EXPECT_EQ(c.estado, 500u);
        // Compared whole: the caller gets this sentence, with nothing of the database's own error
        // in it.
        EXPECT_EQ(c.error(), "error interno del servidor; inténtalo más tarde");
    }
    cluster.arrancar();
    // Sessions that met the loss connect again as it leaves them; after one failed request each
    // at most, all of them work.
    int fallos = 0;
    // Twice as many requests as the failures allowed, so the sessions that met the loss have room
    // to fail once and then be seen working.
    for (int k = 0; k < 32; ++k) {
        const Contestacion c = registrar("Despues" + std::to_string(k));
        if (c.estado != 201u) ++fallos;
    }
    // At most one failure for each of the sixteen requests made while the database was down. A
    // server that did not connect again would fail all 32.
    EXPECT_LE(fallos, 16);
    EXPECT_EQ(registrar("Final").estado, 201u);
    // The conflict shows that the server is back on the same data, with the player registered
    // before the stop.
    EXPECT_EQ(registrar("Antes").estado, 409u);
}

// The pace limits: what an address may register and a player may publish and send, counted only
// when done. The buckets refill as time passes, so each limit is met at its size or later,
// never sooner, however fast the machine.
TEST(Ritmo, LimitaRegistrosPaquetesYMarcas) {
    iniciarCripto();
    CarpetaTemporal carpeta;
    ServidorEnMarcha servidor({"--datos", (carpeta.ruta() / "datos").string()},
                              carpeta.ruta() / "servidor.log");
    const unsigned short puerto = servidor.puerto();
    // Keeps a missing limit from looping without end; reaching it is reported as a failure.
    constexpr int GUARDA = 5000; // far past any refill while the test runs
    // Sends until the first 429: returns how many were let through before it.
    const auto hastaElLimite = [&](auto enviar, const std::string& mensaje) {
        // k counts the requests let through before the first 429, since enviar(k) is the one after
        // them. Any other refusal is reported at once, because it would otherwise be counted as
        // let through. The message is checked by its start, as how long to wait comes after it.
        for (int k = 0; k < GUARDA; ++k) {
            const Contestacion c = enviar(k);
            if (c.estado == 429) {
                EXPECT_EQ(c.error().rfind(mensaje, 0), 0u) << c.cuerpo;
                return k;
            }
            EXPECT_TRUE(c.estado == 200 || c.estado == 201) << c.cuerpo;
        }
        ADD_FAILURE() << "ningún 429 tras " << GUARDA;
        return GUARDA;
    };
    // Written raw so that a test can add header lines, such as the caller's address as a proxy
    // gives it. Each line in cabeceras must bring its own line break, or it would run into
    // Content-Length.
    const auto registro = [&](const std::string& nombre, const std::string& cabeceras) {
        const std::string cuerpo = json::serialize(json::object{{"nombre", nombre}});
        return pedirEnBruto(puerto,
                            "POST /api/v1/jugadores HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                            "Content-Type: application/json\r\n" +
                                cabeceras + "Content-Length: " + std::to_string(cuerpo.size()) +
                                "\r\n\r\n" + cuerpo,
                            false);
    };
    const Contestacion primero = registro("Primera", "");
    ASSERT_EQ(primero.estado, 201u);
    const std::string token(primero.json().at("token").as_string());
    // A refused registration does not count.
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(registro("PRIMERA", "").estado, 409u);
    // By now one registration has been done and thirty refused, more than the limit's size. If the
    // refusals counted, this would stop almost at once.
    const int registros =
        hastaElLimite([&](int k) { return registro("R" + std::to_string(k), ""); },
                      "demasiados registros desde tu dirección: vuelve a intentarlo en ");
    // The + 1 is Primera, which took a turn before the count began: with a bucket of 20 at least
    // 19 more must get through. The comparison is not for equality, since a turn may be regained
    // during the test.
    EXPECT_GE(registros + 1, RITMO_REGISTROS_POR_DIRECCION.cuantas);
    // Another address behind a local proxy has its own.
    EXPECT_EQ(registro("Otra", "X-Real-IP: 203.0.113.7\r\n").estado, 201u);

    const std::string cuerpo = cuerpoPaquete("Uno", primeros(1));
    // The same pack again and again: the first is answered with 201 and the following ones with
    // 200. A repeated pack takes a turn as a new one does, so the limit is reached without making
    // different packs.
    const int paquetes = hastaElLimite(
        [&](int) {
            return pedir(puerto, {"POST", "/api/v1/paquetes", cuerpo, "application/json", token});
        },
        "demasiados paquetes seguidos: vuelve a intentarlo en ");
    EXPECT_GE(paquetes, RITMO_PAQUETES_POR_JUGADOR.cuantas);

    const std::string nivel = hashDe(enviado(0).nivel);
    // One frame short of the flag, so it is refused with 422. It is sent 200 times, more than the
    // 120 turns of the bucket, and the count that follows must still reach the full size.
    Repeticion corta = enviado(0).ruta;
    corta.fotogramas.pop_back();
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(pedir(puerto, {"POST", "/api/v1/niveles/" + nivel + "/marcas",
                                 comoTexto(bytesDe(corta)), "application/octet-stream", token})
                      .estado,
                  422u);
    // The run is already stored with the author's pack, so these are answered with 200. A run that
    // is already known takes its turn too.
    const int marcas = hastaElLimite(
        [&](int) {
            return pedir(puerto,
                         {"POST", "/api/v1/niveles/" + nivel + "/marcas",
                          comoTexto(bytesDe(enviado(0).ruta)), "application/octet-stream", token});
        },
        "demasiados envíos de marcas seguidos: vuelve a intentarlo en ");
    EXPECT_GE(marcas, RITMO_MARCAS_POR_JUGADOR.cuantas);
}

// Whoever runs the server takes a pack out of the listings, or a run off the tables, while it
// serves.
TEST_P(Intercambio, RetirarQuitaUnPaqueteOUnaMarca) {
    // The author has two runs on one level, the slow one from the first pack and the fast one from
    // the second, and the player has one in between. The fast one can then be withdrawn and the
    // table must fall back on what is left.
    const std::string autora = registrar("Autora");
    json::array lento;
    lento.push_back(nivelEnPaquete(enviado(0).nivel, conEspera(enviado(0).ruta, 60)));
    ASSERT_EQ(publicar(autora, cuerpoPaquete("Se queda", lento)).estado, 201u);
    const Contestacion otro = publicar(autora, cuerpoPaquete("Se va", primeros(1)));
    ASSERT_EQ(otro.estado, 201u);
    const std::string nivel = hashDe(enviado(0).nivel);
    const std::string jugadora = registrar("Jugadora");
    const Bytes rapida = bytesDe(enviado(0).ruta), media = bytesDe(conEspera(enviado(0).ruta, 10));
    // The second pack's run is the fast one: the player's own is the medium one.
    ASSERT_EQ(enviarMarca(jugadora, nivel, media).estado, 201u);
    // Runs the program a second time, as a command, on the store the server has open. Passing the
    // same options is what makes both work on the same data. The result is the command's exit
    // status.
    const auto retirar = [&](const std::string& hash) {
        std::vector<std::string> args = {PROGRAMA_SERVIDOR, "retirar", hash};
        for (const std::string& o : opciones())
            args.push_back(o);
        return ejecutar(args, carpeta_.ruta() / "retirar.log");
    };
    // The hash of the run a player has on the table, or an empty string without a row, which
    // equals no hash and so fails the comparison.
    const auto marcaDe = [&](const std::string& nombre) -> std::string {
        for (const json::value& v : tabla(nivel))
            if (v.at("jugador").as_string() == nombre)
                return std::string(v.at("marca").as_string());
        return "";
    };
    ASSERT_EQ(marcaDe("Autora"), hashDe(rapida));
    // Three runs at this point, with 60, 0 and 10 still frames. Withdrawing one must leave two.
    const long long antes =
        get("/api/v1/niveles/" + nivel + "/marcas").json().at("terminadas").as_int64();

    EXPECT_EQ(retirar(hashDe(rapida)), 0);
    // The author's next best takes the place of the run taken off.
    EXPECT_EQ(marcaDe("Autora"), hashDe(bytesDe(conEspera(enviado(0).ruta, 60))));
    EXPECT_EQ(marcaDe("Jugadora"), hashDe(media));
    EXPECT_EQ(get("/api/v1/niveles/" + nivel + "/marcas").json().at("terminadas").as_int64(),
              antes - 1);
    EXPECT_EQ(get("/api/v1/marcas/" + hashDe(rapida)).estado, 404u);
    // Sent again, it stays off.
    EXPECT_EQ(enviarMarca(jugadora, nivel, rapida).estado, 200u);
    EXPECT_EQ(marcaDe("Jugadora"), hashDe(media));

    const std::string paquete(otro.json().at("paquete").as_string());
    // The same command takes a pack's hash or a run's; what it removes depends on what the hash
    // names.
    EXPECT_EQ(retirar(paquete), 0);
    EXPECT_EQ(get("/api/v1/paquetes/" + paquete).estado, 404u);
    EXPECT_EQ(totalPaquetes(), 1);
    // A well-formed hash that names nothing stored ends with 1, so a script can tell that nothing
    // was withdrawn.
    EXPECT_EQ(retirar(std::string(64, '0')), 1);
}

// A run names the packs that hold its level, newest first, whether or not it is on a table,
// until it is withdrawn; a withdrawn pack leaves the list.
TEST_P(Intercambio, UnaMarcaDiceLosPaquetesDeSuNivel) {
    const std::string autora = registrar("Autora");
    const Contestacion uno = publicar(autora, cuerpoPaquete("Uno", primeros(1)));
    const Contestacion dos = publicar(autora, cuerpoPaquete("Dos", primeros(2)));
    ASSERT_EQ(uno.estado, 201u);
    ASSERT_EQ(dos.estado, 201u);
    const std::string pUno(uno.json().at("paquete").as_string());
    const std::string pDos(dos.json().at("paquete").as_string());
    const std::string nivel = hashDe(enviado(0).nivel);
    // The player's slower run is her second: on no table.
    const std::string jugadora = registrar("Jugadora");
    // The faster of the two is sent first, so the slower one is stored without reaching the table.
    // The loop below makes sure of that before relying on it.
    const Bytes media = bytesDe(conEspera(enviado(0).ruta, 10));
    const Bytes lenta = bytesDe(conEspera(enviado(0).ruta, 30));
    ASSERT_EQ(enviarMarca(jugadora, nivel, media).estado, 201u);
    ASSERT_EQ(enviarMarca(jugadora, nivel, lenta).estado, 201u);
    for (const json::value& v : tabla(nivel))
        ASSERT_NE(v.at("marca").as_string(), hashDe(lenta));

    // Asks which packs hold the level of a run, and checks on the way that the answer names that
    // level. The hashes are sorted here and in ambos, so the comparison is about which packs are
    // listed.
    const auto paquetes = [&](const Bytes& marca, const Bytes& suNivel) {
        const Contestacion c = get("/api/v1/marcas/" + hashDe(marca) + "/paquetes");
        EXPECT_EQ(c.estado, 200u) << c.cuerpo;
        const json::value respuesta = c.json();
        EXPECT_EQ(respuesta.at("nivel").as_string(), hashDe(suNivel));
        std::vector<std::string> v;
        for (const json::value& p : respuesta.at("paquetes").as_array())
            v.emplace_back(p.as_string());
        // What decides which of two packs has the smaller hash is their content, so neither order
        // could be written down beforehand.
        std::sort(v.begin(), v.end());
        return v;
    };
    std::vector<std::string> ambos = {pUno, pDos};
    std::sort(ambos.begin(), ambos.end());
    EXPECT_EQ(paquetes(lenta, enviado(0).nivel), ambos);
    EXPECT_EQ(paquetes(bytesDe(enviado(0).ruta), enviado(0).nivel), ambos);
    // The second level is in the second pack alone.
    EXPECT_EQ(paquetes(bytesDe(enviado(1).ruta), enviado(1).nivel), std::vector<std::string>{pDos});

    // The withdrawal is made by another process on the same store, so the running server has to
    // see it without being told.
    const auto retirar = [&](const std::string& hash) {
        std::vector<std::string> args = {PROGRAMA_SERVIDOR, "retirar", hash};
        for (const std::string& o : opciones())
            args.push_back(o);
        return ejecutar(args, carpeta_.ruta() / "retirar.log");
    };
    ASSERT_EQ(retirar(hashDe(lenta)), 0);
    ASSERT_EQ(retirar(pUno), 0);
    // The level is now left with the second pack. The run asked about was not withdrawn, so it
    // still has an answer.
    EXPECT_EQ(paquetes(media, enviado(0).nivel), std::vector<std::string>{pDos});
    struct Caso {
        std::string que, hash;
    };
    // The last two are hashes of things that are stored, but a level and a pack: finding something
    // under the hash is not enough, it has to be a run. A withdrawn run gets the same answer as
    // one that did not exist.
    for (const Caso& c : std::vector<Caso>{{"una marca que no hay", std::string(64, '0')},
                                           {"una marca retirada", hashDe(lenta)},
                                           {"un nivel, no una marca", nivel},
                                           {"un paquete, no una marca", pDos}}) {
        const Contestacion r = get("/api/v1/marcas/" + c.hash + "/paquetes");
        EXPECT_EQ(r.estado, 404u) << c.que;
        EXPECT_EQ(r.error(), "no hay ninguna marca " + c.hash) << c.que;
    }
    // Not a hash in form, so the address itself is unknown; it is a 404 as well.
    EXPECT_EQ(get("/api/v1/marcas/abc/paquetes").estado, 404u);
    const Contestacion metodo =
        pedir({"POST", "/api/v1/marcas/" + hashDe(media) + "/paquetes", "{}", "application/json"});
    // The address exists and the method is what does not fit: 405 and not 404, with the method it
    // does take named in the answer.
    EXPECT_EQ(metodo.estado, 405u);
    EXPECT_EQ(metodo.permitidos, "GET");
}

// A report names something stored, and counts once per player.
TEST_P(Intercambio, DenunciaLoGuardadoUnaVezPorJugador) {
    const std::string autora = registrar("Autora");
    const Contestacion c = publicar(autora, cuerpoPaquete("Dudoso", primeros(1)));
    ASSERT_EQ(c.estado, 201u);
    const std::string paquete(c.json().at("paquete").as_string());
    const std::string jugadora = registrar("Jugadora");
    // One address takes reports on packs, levels and runs alike: just the hash is sent, and the
    // server finds out what it names.
    const auto denunciar = [&](const std::string& token, const std::string& hash,
                               const std::string& motivo) {
        return pedir({"POST", "/api/v1/denuncias",
                      json::serialize(json::object{{"hash", hash}, {"motivo", motivo}}),
                      "application/json", token});
    };
    const Contestacion primera = denunciar(jugadora, paquete, "copia otro nivel");
    EXPECT_EQ(primera.estado, 201u) << primera.cuerpo;
    EXPECT_TRUE(primera.json().at("nueva").as_bool());
    // The same player and the same pack with another reason: nothing new is counted, hence 200.
    EXPECT_EQ(denunciar(jugadora, paquete, "otra vez").estado, 200u);
    // This and the next report name a run and a level, so the three kinds of stored things have
    // each been reported once.
    EXPECT_EQ(denunciar(autora, hashDe(bytesDe(enviado(0).ruta)), "mi marca").estado, 201u);
    EXPECT_EQ(denunciar(autora, hashDe(enviado(0).nivel), "mi nivel").estado, 201u);
    struct Caso {
        std::string token, hash, motivo;
        unsigned estado;
        std::string mensaje;
    };
    // A hash that names nothing and a text that is no hash get the same answer. The others fail on
    // the token or on the reason, which can be neither empty nor 501 characters long, with
    // everything else in order.
    const std::vector<Caso> casos = {
        {jugadora, std::string(64, 'e'), "nada", 404,
         "no hay ningún paquete, nivel ni marca con ese hash"},
        {jugadora, "<script>", "nada", 404, "no hay ningún paquete, nivel ni marca con ese hash"},
        {"", paquete, "nada", 401, "falta la cabecera «Authorization: Bearer …»"},
        {jugadora, paquete, "", 400, "el motivo está vacío"},
        {jugadora, paquete, std::string(501, 'm'), 400, "el motivo tiene 501 caracteres"},
    };
    for (const Caso& k : casos) {
        const Contestacion r = denunciar(k.token, k.hash, k.motivo);
        EXPECT_EQ(r.estado, k.estado) << k.mensaje;
        EXPECT_EQ(r.error().rfind(k.mensaje, 0), 0u) << r.cuerpo;
    }
}

// A copy made while the server runs is a store another server opens whole.
TEST_P(Intercambio, CopiaMientrasSirve) {
    const std::string token = registrar("Autora");
    const Contestacion c = publicar(token, cuerpoPaquete("Copiado", primeros(2)));
    ASSERT_EQ(c.estado, 201u);
    const auto copia = carpeta_.ruta() / "copia";
    // Made beforehand, so that the command has a place to write its file in.
    std::filesystem::create_directories(copia);
    // The file is given the name a server looks for in its data folder, so that another one can be
    // started on copia directly.
    std::vector<std::string> args = {PROGRAMA_SERVIDOR, "copia",
                                     (copia / "intercambio.sqlite3").string()};
    for (const std::string& o : opciones())
        args.push_back(o);
    const auto registro = carpeta_.ruta() / "copia.log";
    // On PostgreSQL the command declines and says which tool to use instead, so the test ends
    // after checking the status and that advice.
    if (GetParam() == Base::PostgreSQL) {
        EXPECT_EQ(ejecutar(args, registro), 1);
        std::ifstream f(registro);
        const std::string dicho{std::istreambuf_iterator<char>(f), {}};
        EXPECT_NE(dicho.find("con PostgreSQL la copia se hace con pg_dump"), std::string::npos)
            << dicho;
        return;
    }
    ASSERT_EQ(ejecutar(args, registro), 0);
    // Started while the first server is still running, on a folder of its own. What it finds can
    // have come from the copy alone.
    ServidorEnMarcha otro({"--datos", copia.string()}, carpeta_.ruta() / "otro.log");
    const Contestacion d =
        ::pedir(otro.puerto(),
                {"GET", "/api/v1/paquetes/" + std::string(c.json().at("paquete").as_string())});
    EXPECT_EQ(d.estado, 200u);
    // Both levels of the pack are there: the copy is complete, not just its list of packs.
    EXPECT_EQ(d.json().at("niveles").as_array().size(), 2u);
    // A copy never overwrites a file.
    EXPECT_EQ(ejecutar(args, registro), 1);
}

// SIGTERM with a publish under way (its header read, as the server's 100 Continue says; its body
// not yet sent): that request is still answered and stored, then the server ends with 0.
TEST_P(Intercambio, SigtermTerminaLaPeticionEnCurso) {
    const std::string token = registrar("Autora");
    const std::string cuerpo = cuerpoPaquete("A medio camino", primeros(1));
    // Held by pointer so that the test can hang up at a given moment, before waiting for the
    // server to end.
    auto conexion = std::make_unique<ConexionCruda>(puerto());
    // The header announces the length and asks for a 100 before the body is sent. That gives the
    // test a point at which the request is known to have begun and not finished.
    conexion->escribir("POST /api/v1/paquetes HTTP/1.1\r\nHost: x\r\n"
                       "Content-Type: application/json\r\nExpect: 100-continue\r\n"
                       "Authorization: Bearer " +
                       token + "\r\nContent-Length: " + std::to_string(cuerpo.size()) + "\r\n\r\n");
    // Without waiting for this the signal could arrive before the server had read anything, and
    // there would be no request under way to finish.
    EXPECT_EQ(conexion->leerHasta("\r\n\r\n").rfind("HTTP/1.1 100 Continue", 0), 0u);
    // Sent directly and not with terminar(), which would also wait for the end: the server waits
    // for the body and the test has yet to send it, so neither would move.
    ASSERT_EQ(kill(servidor_->pid(), SIGTERM), 0);
    conexion->escribir(cuerpo);
    EXPECT_EQ(conexion->leer().estado, 201u);
    conexion.reset(); // the server waits for the caller to hang up before it ends
    // Ended by the one SIGTERM, by itself.
    EXPECT_EQ(servidor_->esperarFin(), 0);
    arrancar();
    // The pack is looked for after a restart, so what counts is that it was stored and not just
    // answered.
    EXPECT_EQ(totalPaquetes(), 1);
}

// Each TEST_P above is run with both values. The tests written with TEST or TEST_F are not part of
// this and pick their store themselves.
INSTANTIATE_TEST_SUITE_P(Bases, Intercambio, ::testing::Values(Base::SQLite, Base::PostgreSQL),
                         nombreBase);

// Two server processes on one PostgreSQL cluster of their own.
class DosServidores : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, before this body runs: folder, cluster,
    // options and then the servers, each needing the ones before it. They are destroyed the other
    // way round, so both servers have gone when the cluster stops. The crypto made ready here is
    // for the hashes the tests take in this process.
    DosServidores() { iniciarCripto(); }
    CarpetaTemporal carpeta;
    ClusterPostgres cluster{carpeta.ruta() / "pg"};
    // One list for both servers: the same address is what makes them share a store.
    std::vector<std::string> opciones = {"--base", cluster.direccion()};
    ServidorEnMarcha uno{opciones, carpeta.ruta() / "uno.log"};
    ServidorEnMarcha dos{opciones, carpeta.ruta() / "dos.log"};
    // Indexed with a counter modulo 2 to alternate between the servers.
    const unsigned short puertos[2] = {uno.puerto(), dos.puerto()};
};

// The pace limits live in the store: two servers on one PostgreSQL, sent to at once, let
// through what one would, however the requests fall between them.
TEST_F(DosServidores, UnaBasePostgresLlevaUnSoloRitmo) {
    // `total` requests from `hilos` threads at once, every other one to each server: how many
    // were let through, and how many refused for the pace; any other answer fails.
    const auto aLaVez = [&](int total, auto pedido) {
        constexpr int HILOS = 8;
        // siguiente hands out the request numbers: each thread takes the next one, so every number
        // from 0 to total - 1 is sent once, however the threads advance. The counters are atomic
        // because all the threads add to them.
        std::atomic<int> siguiente{0}, hechas{0}, frenadas{0};
        std::vector<std::thread> hilos;
        for (int h = 0; h < HILOS; ++h)
            hilos.emplace_back([&] {
                for (int k = siguiente++; k < total; k = siguiente++) {
                    // The server depends on the request's number, not on the thread, so each gets
                    // half of them whatever the threads' speed.
                    const Contestacion c = pedir(puertos[k % 2], pedido(k));
                    if (c.estado == 200 || c.estado == 201)
                        ++hechas;
                    else if (c.estado == 429)
                        ++frenadas;
                    else
                        ADD_FAILURE() << c.estado << " " << c.cuerpo;
                }
            });
        for (auto& h : hilos)
            h.join();
        // Read after the threads have been joined, when nobody adds to them any more.
        return std::pair<int, int>(hechas, frenadas);
    };

    // Registrations from one address: the bucket of 20 gains a turn in three minutes, so over
    // the test's seconds exactly its size gets through.
    const int registros = RITMO_REGISTROS_POR_DIRECCION.cuantas;
    // Twice the limit: with 20, forty requests with different names, twenty to each server. A
    // bucket kept by each server on its own would let all forty through.
    const auto [registrados, sinRegistro] = aLaVez(2 * registros, [](int k) {
        return Pedido{"POST", "/api/v1/jugadores",
                      json::serialize(json::object{{"nombre", "J" + std::to_string(k)}}),
                      "application/json"};
    });
    // Equality can be asked for here, unlike with the runs further down, because the next turn
    // takes far longer to come back than the requests take to be sent.
    EXPECT_EQ(registrados, registros);
    EXPECT_EQ(sinRegistro, registros);

    // One player's runs: the bucket of 120 refills at two a second, so no more than it and
    // what it gained while the runs were sent (one server's bucket each would let twice through).
    const Contestacion otra = pedir(puertos[0], {"POST", "/api/v1/jugadores",
                                                 R"({"nombre": "Corredora"})", "application/json"});
    ASSERT_EQ(otra.estado, 429u) << "la dirección ya no registra a nadie más, en ningún servidor";
    // Another address, behind a local proxy, has a bucket of its own.
    const std::string cuerpo = R"({"nombre": "Corredora"})";
    // Sent to the second server with an address of its own in the header, so this player can
    // register although the test's own address has no turns left.
    const Contestacion autora = pedirEnBruto(
        puertos[1],
        "POST /api/v1/jugadores HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "X-Real-IP: 203.0.113.9\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo,
        false);
    ASSERT_EQ(autora.estado, 201u) << autora.cuerpo;
    const std::string token(autora.json().at("token").as_string());
    // Brings the level the runs are sent to. Its run is the one repeated below, which is then
    // already stored and is answered with 200.
    ASSERT_EQ(pedir(puertos[1], {"POST", "/api/v1/paquetes", cuerpoPaquete("Uno", primeros(1)),
                                 "application/json", token})
                  .estado,
              201u);
    const std::string nivel = hashDe(enviado(0).nivel);
    const std::string marca = comoTexto(bytesDe(enviado(0).ruta));
    const int marcas = RITMO_MARCAS_POR_JUGADOR.cuantas;
    // Timed around the burst alone, as what the bucket regains depends on how long the sending
    // lasts.
    const auto inicio = std::chrono::steady_clock::now();
    const auto [enviadas, frenadas] = aLaVez(2 * marcas, [&](int) {
        return Pedido{"POST", "/api/v1/niveles/" + nivel + "/marcas", marca,
                      "application/octet-stream", token};
    });
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // The bucket's size divided by the time it takes to fill gives the turns regained in a second.
    const double porSegundo = marcas / static_cast<double>(RITMO_MARCAS_POR_JUGADOR.cada.count());
    // The publish took one turn of its own bucket, none of this one.
    EXPECT_GE(enviadas, marcas);
    // Rounded up so that a turn that has just come back is allowed. With 120 turns at two a
    // second, a burst of 1.3 s regains 2.6, so up to 123 may get through. Two separate buckets
    // would let the 240 through.
    EXPECT_LE(enviadas, marcas + static_cast<int>(std::ceil(segundos * porSegundo)))
        << "en " << segundos << " s";
    // Each request was either let through or refused for the pace; one that was lost or failed
    // otherwise would be missing from the sum.
    EXPECT_EQ(enviadas + frenadas, 2 * marcas);
}

// Two servers on one PostgreSQL, taking publishes and runs at once: every one stored once.
TEST_F(DosServidores, UnaBasePostgresCuentaCadaCosaUnaVez) {
    // Asking for the level here, on one thread, also fills the cache of enviado before the threads
    // below read it.
    const std::string nivel = hashDe(enviado(0).nivel);
    // Eight authors and one more player make nine registrations from one address, which fit in its
    // bucket of 20. A higher number of authors has to stay under that limit, or the surplus gets a
    // 429 and no token.
    constexpr int AUTORES = 8, COMPARTIDAS = 5;
    std::vector<Bytes> compartidas;
    for (int k = 0; k < COMPARTIDAS; ++k)
        compartidas.push_back(bytesDe(conEspera(enviado(0).ruta, 100 + k)));

    // For each shared run, how many of its sends were answered as new. It is written by several
    // threads, so it is touched under m, as estados is.
    std::vector<int> nuevas(COMPARTIDAS, 0);
    std::vector<unsigned> estados;
    std::mutex m;
    std::vector<std::thread> hilos;
    // One author from start to end on a server chosen by i: registration, token and a pack with
    // the common level. The run has i still frames, so each pack brings a different one.
    const auto autor = [&](int i) {
        const unsigned short puerto = puertos[i % 2];
        const Contestacion r =
            pedir(puerto, {"POST", "/api/v1/jugadores",
                           json::serialize(json::object{{"nombre", "J" + std::to_string(i)}}),
                           "application/json"});
        const std::string token(r.json().at("token").as_string());
        json::array niveles;
        niveles.push_back(nivelEnPaquete(enviado(0).nivel, conEspera(enviado(0).ruta, i)));
        const Contestacion p = pedir(puerto, {"POST", "/api/v1/paquetes",
                                              cuerpoPaquete("P" + std::to_string(i), niveles),
                                              "application/json", token});
        // Taken after the requests have been answered. Holding it while sending would put them in
        // line, and the servers would no longer be working at the same time.
        std::lock_guard l(m);
        estados.push_back(p.estado);
    };
    // The first pack brings the level; the others and the runs on it then come all at once.
    autor(0);
    // Seven authors here and the twenty sends of shared runs below run together, on both servers.
    for (int i = 1; i < AUTORES; ++i)
        hilos.emplace_back(autor, i);
    // Every shared run sent to both servers at once, twice each.
    const std::string token(pedir(uno.puerto(), {"POST", "/api/v1/jugadores",
                                                 R"({"nombre": "Compartida"})", "application/json"})
                                .json()
                                .at("token")
                                .as_string());
    for (int k = 0; k < COMPARTIDAS; ++k)
        for (int vez = 0; vez < 4; ++vez)
            hilos.emplace_back([&, k, vez] {
                // k and vez are captured by value because the loops go on while the thread runs.
                // With vez from 0 to 3, the run goes to each server twice.
                const Contestacion r =
                    pedir(puertos[vez % 2],
                          {"POST", "/api/v1/niveles/" + nivel + "/marcas",
                           comoTexto(compartidas[k]), "application/octet-stream", token});
                std::lock_guard l(m);
                estados.push_back(r.estado);
                if (r.estado == 201) ++nuevas[k];
            });
    for (auto& h : hilos)
        h.join();

    // A clash between two servers storing the same thing must end in an ordinary answer, new or
    // already there, and not in an error.
    for (unsigned e : estados)
        EXPECT_TRUE(e == 201 || e == 200) << e;
    EXPECT_EQ(pedir(dos.puerto(), {"GET", "/api/v1/paquetes"}).json().at("total").as_int64(),
              AUTORES);
    long long contadas = 0;
    for (int k = 0; k < COMPARTIDAS; ++k) {
        // Of the four sends of one run exactly one is new. Two would mean that both servers
        // believed they had stored it first, and none that it was lost.
        EXPECT_EQ(nuevas[k], 1) << "la marca " << k;
        contadas += nuevas[k];
    }
    const json::value t =
        pedir(uno.puerto(), {"GET", "/api/v1/niveles/" + nivel + "/marcas"}).json();
    // Eight runs by the authors and five shared ones, thirteen in all, although the shared ones
    // were sent twenty times.
    EXPECT_EQ(t.at("terminadas").as_int64(), AUTORES + contadas);
    // The authors and the one player who sent all the shared runs: nine.
    EXPECT_EQ(t.at("jugadores").as_int64(), AUTORES + 1);
}

// With --sitio the web game's files come from the same origin, and nothing outside its folder.
TEST(Sitio, SirveElJuegoWebYNadaFuera) {
    CarpetaTemporal carpeta;
    const auto sitio = carpeta.ruta() / "sitio";
    std::filesystem::create_directories(sitio / "datos");
    const auto escribir = [](const std::filesystem::path& p, const std::string& texto) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the server is started.
        std::ofstream(p, std::ios::binary) << texto;
    };
    escribir(sitio / "index.html", "<p>juego</p>");
    // The length is given because the text begins with a zero byte: taken as a C string it would
    // be empty.
    escribir(sitio / "juego.wasm", std::string("\0asm", 4));
    escribir(sitio / "manifest.webmanifest", "{}");
    escribir(sitio / "datos" / "a.txt", "a");
    // Inside the folder but with a name that begins with a dot, which must not be served. The next
    // one lies just outside it, in the parent folder, within reach of a single step up.
    escribir(sitio / ".oculto", "secreto");
    escribir(carpeta.ruta() / "fuera.txt", "fuera");
    ServidorEnMarcha servidor(
        {"--datos", (carpeta.ruta() / "datos").string(), "--sitio", sitio.string()},
        carpeta.ruta() / "servidor.log");
    struct Caso {
        std::string destino;
        unsigned estado;
        std::string tipo, cuerpo;
    };
    // The step out of the folder is tried plain, with the dots encoded and with the slashes
    // encoded, since a check made before decoding would miss the last two. A refused file gets the
    // same 404 as one that does not exist. An empty cuerpo means that the body is not compared.
    const std::vector<Caso> casos = {
        {"/", 200, "text/html; charset=utf-8", "<p>juego</p>"},
        {"/index.html", 200, "text/html; charset=utf-8", "<p>juego</p>"},
        // The pack pages' "Jugar en el navegador": the page, which reads the pack from its query.
        {"/?paquete=" + std::string(64, 'a'), 200, "text/html; charset=utf-8", "<p>juego</p>"},
        {"/manifest.webmanifest", 200, "application/manifest+json", "{}"},
        {"/juego.wasm", 200, "application/wasm", std::string("\0asm", 4)},
        {"/datos/a.txt", 200, "text/plain; charset=utf-8", "a"},
        {"/.oculto", 404, "application/json", ""},
        {"/../fuera.txt", 404, "application/json", ""},
        {"/%2e%2e/fuera.txt", 404, "application/json", ""},
        {"/datos/..%2f..%2ffuera.txt", 404, "application/json", ""},
        {"/nada.js", 404, "application/json", ""},
    };
    for (const Caso& c : casos) {
        const Contestacion r = pedir(servidor.puerto(), {"GET", c.destino});
        EXPECT_EQ(r.estado, c.estado) << c.destino;
        EXPECT_EQ(r.tipo, c.tipo) << c.destino;
        if (!c.cuerpo.empty()) {
            EXPECT_EQ(r.cuerpo, c.cuerpo) << c.destino;
        }
        // Looked for in all the answers, the errors too: neither what the hidden files hold nor
        // the address that was asked for may appear in them.
        EXPECT_EQ(r.cuerpo.find("fuera"), std::string::npos) << c.destino;
        EXPECT_EQ(r.cuerpo.find("secreto"), std::string::npos) << c.destino;
    }
    // The exchange's own pages stay where they are.
    EXPECT_EQ(pedir(servidor.puerto(), {"GET", "/paquetes"}).tipo, "text/html; charset=utf-8");
}

// The command line, as the project's other programs take theirs.
TEST(LineaDeOrdenes, AyudaVersionYErrores) {
    CarpetaTemporal carpeta;
    const auto salida = carpeta.ruta() / "salida";
    // Reads the whole output of the last run. The checks compare from the file's first byte, so
    // they depend on each run starting it afresh.
    const auto leer = [&] {
        std::ifstream f(salida);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(ejecutar({PROGRAMA_SERVIDOR, "--version"}, salida), 0);
    // The whole output, with its line break: a script can take the version from it without
    // anything else to discard.
    EXPECT_EQ(leer(), "plataformas-servidor " + std::string(VERSION_PROYECTO) + "\n");
    EXPECT_EQ(ejecutar({PROGRAMA_SERVIDOR, "--help"}, salida), 0);
    EXPECT_EQ(leer().rfind("uso: plataformas-servidor [--datos CARPETA]", 0), 0u);
    struct Caso {
        std::vector<std::string> args;
        std::string mensaje;
    };
    // A value missing, out of range or of the wrong kind, an option repeated or unknown, a command
    // without its argument. The last one shows that a command has to come first: after an option,
    // copia is just an argument too many.
    const std::vector<Caso> casos = {
        {{"--nada"}, "plataformas-servidor: opción no reconocida: --nada\nuso:"},
        {{"--puerto"}, "plataformas-servidor: a --puerto le falta su N\nuso:"},
        {{"--puerto", "70000"}, "plataformas-servidor: el puerto es un número de 0 a 65535"},
        {{"--base", "mysql://x"}, "plataformas-servidor: --base toma una dirección postgresql://"},
        {{"--datos", "a", "--datos", "b"}, "plataformas-servidor: opción repetida: --datos"},
        {{"retirar"}, "plataformas-servidor: a retirar le falta el HASH"},
        {{"copia", "--datos", "x"}, "plataformas-servidor: a copia le falta el DESTINO"},
        {{"--datos", "x", "copia", "y"}, "plataformas-servidor: argumento de más: copia"},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> args = {PROGRAMA_SERVIDOR};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Status 2 is for a command line that was not understood; a command that was understood
        // but could not be carried out ends with 1, as retirar and copia do in the tests above.
        EXPECT_EQ(ejecutar(args, salida), 2) << c.mensaje;
        EXPECT_EQ(leer().rfind(c.mensaje, 0), 0u) << leer();
    }
}
} // namespace
