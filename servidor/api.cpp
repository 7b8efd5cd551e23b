// The handlers of every route, the route table, and the answers as JSON or HTML.
#include "api.h"

#include <boost/json.hpp>
#include <boost/url.hpp>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

#include "comprobacion.h"
#include "cripto.h"
#include "html.h"
#include "limites.h"
#include "nombres.h"
#include "nucleo/tiempo.h"
#include "peticiones.h"
#include "rechazo.h"
#include "sitio.h"

namespace json = boost::json;

namespace {
// A route's path split in segments, with any query taken apart.
struct Ruta {
    // Path segments in order, without slashes. Handlers index them by position, which holds
    // because encaja has already matched their number and shape.
    std::vector<std::string> segmentos;
    std::vector<std::pair<std::string, std::string>> consulta;
    // Gives the first value when a name is repeated, so "pagina=2&pagina=5" reads as 2. nullopt
    // means the name is absent, while a present but empty parameter gives an empty string; the
    // callers' value_or defaults cover only the first case.
    std::optional<std::string> parametro(std::string_view nombre) const {
        for (const auto& [k, v] : consulta)
            if (k == nombre) return v;
        return std::nullopt;
    }
};

// Takes only a target that starts with a path, as in "/paquetes?pagina=2"; anything else is
// refused as MAL_FORMADA. Segments and parameters come out percent-decoded, so the rest of the
// code compares plain text.
Ruta leerRuta(std::string_view destino) {
    auto url = boost::urls::parse_origin_form(destino);
    if (!url) throw Rechazo(MAL_FORMADA, "la dirección pedida no es válida");
    Ruta r;
    for (auto s : url->segments())
        r.segmentos.emplace_back(s);
    // A key written without "=" is kept with an empty value, the same as "key=".
    for (auto q : url->params())
        r.consulta.emplace_back(q.key, q.has_value ? q.value : "");
    return r;
}

// Accepts exactly 64 lowercase hex digits, the text of a 32-byte hash. Uppercase is turned down,
// so each hash has a single spelling in routes, lookups and tokens.
bool esHash(std::string_view s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The segments a route is written with: literals, and "#" for a hash.
using Patron = std::vector<std::string_view>;
// Matches the whole path, never a prefix. The sizes are compared first, which keeps the indexing
// below in range: {"niveles", "#"} takes "/niveles/<64 hex>" but not that path with "/marcas"
// after it. A malformed hash simply fails to match, so no handler sees it.
bool encaja(const Patron& patron, const std::vector<std::string>& segmentos) {
    if (patron.size() != segmentos.size()) return false;
    for (std::size_t k = 0; k < patron.size(); ++k)
        if (patron[k] == "#" ? !esHash(segmentos[k]) : patron[k] != segmentos[k]) return false;
    return true;
}

Respuesta conJson(unsigned estado, const json::value& v) {
    Respuesta r;
    r.estado = estado;
    r.cuerpo = json::serialize(v);
    return r;
}

// Decoded bytes are never more than their base64 text, so the text's own size is a sufficient
// limit. Text that fails to decode here is stored data gone bad, not the caller's mistake, hence a
// runtime_error, which atender answers with 500.
Respuesta conBytes(const std::string& base64) {
    auto bytes = deBase64(base64, base64.size());
    if (!bytes) throw std::runtime_error("un archivo guardado no es base64");
    Respuesta r;
    r.tipo = "application/octet-stream";
    r.cuerpo.assign(bytes->begin(), bytes->end());
    return r;
}

Respuesta conHtml(std::string pagina) {
    Respuesta r;
    r.tipo = "text/html; charset=utf-8";
    r.cuerpo = std::move(pagina);
    return r;
}

// Compares without parameters and without regard to case: "Application/JSON ; charset=utf-8" is
// cut at the ";" and loses its trailing space before the comparison. With no ";" find gives npos
// and the whole text is kept.
bool tipoEs(const Peticion& p, std::string_view tipo) {
    std::string_view t = p.tipo;
    t = t.substr(0, t.find(';'));
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return boost::urls::grammar::ci_is_equal(t, tipo);
}

void exigirTipo(const Peticion& p, std::string_view tipo) {
    if (!tipoEs(p, tipo)) throw Rechazo(OTRO_TIPO, "el cuerpo debe ser " + std::string(tipo));
}

// The player the Bearer token names.
Jugador jugadorDe(Contexto& ctx, const Peticion& p) {
    constexpr std::string_view PREFIJO = "Bearer ";
    std::string_view a = p.autorizacion;
    // substr on a header shorter than the prefix gives a shorter view and does not throw, so an
    // empty header ends in this refusal too. The prefix must match exactly, case and space
    // included.
    if (a.substr(0, PREFIJO.size()) != PREFIJO)
        throw Rechazo(SIN_PERMISO, "falta la cabecera «Authorization: Bearer …» con tu token");
    const std::string_view token = a.substr(PREFIJO.size());
    std::optional<Jugador> j;
    // The store knows tokens by their hash, as registrar saved them, so the token is hashed before
    // the lookup. One without the shape of a hash skips the store and gets the same refusal as an
    // unknown one.
    if (esHash(token)) j = ctx.almacen.jugadorDeToken(hashToken(token));
    if (!j) throw Rechazo(SIN_PERMISO, "el token no es de ningún jugador");
    return *j;
}

// Absent figures are left out of the object instead of being sent as null, so a client must test
// for the keys. "tiempo" is the same value as "segundos", made readable.
json::object jsonPar(const Par& par) {
    json::object o{{"estado", par.estado}};
    if (par.fotogramas) o["fotogramas"] = *par.fotogramas;
    if (par.segundos) {
        o["segundos"] = *par.segundos;
        o["tiempo"] = textoTiempo(*par.segundos);
    }
    return o;
}

// The rank is just the position in the vector, from 1, so the records must arrive already sorted.
// Equal times still get different ranks.
json::array jsonRecords(const std::vector<Record>& records) {
    json::array a;
    long long puesto = 0;
    for (const Record& r : records)
        a.push_back(json::object{{"puesto", ++puesto},
                                 {"jugador", r.jugador},
                                 {"marca", r.marca},
                                 {"segundos", r.segundos},
                                 {"tiempo", textoTiempo(r.segundos)},
                                 {"fotogramas", r.fotogramas},
                                 {"fecha", r.creado}});
    return a;
}

json::object jsonResumen(const ResumenPaquete& r) {
    return {{"hash", r.hash},          {"nombre", r.nombre},   {"autor", r.autor},
            {"fecha", r.creado},       {"niveles", r.niveles}, {"terminadas", r.terminadas},
            {"jugadores", r.jugadores}};
}

json::object jsonNivel(const NivelDePaquete& n) {
    json::object o{{"hash", n.hash},           {"plataformas", n.plataformas},
                   {"par", jsonPar(n.par)},    {"terminadas", n.terminadas},
                   {"jugadores", n.jugadores}, {"marcas", jsonRecords(n.records)}};
    if (!n.comprobacion.empty()) o["comprobacion"] = n.comprobacion;
    return o;
}

// A stored level, read again as the game reads it (it passed on the way in), or as it was read
// lately.
std::shared_ptr<const NivelComprobado> nivelGuardado(Contexto& ctx, const std::string& hash) {
    // The cache is asked first and the store only on a miss. The shared pointer keeps the level
    // alive for its caller even if the cache lets go of it meanwhile.
    if (ctx.vistos != nullptr)
        if (auto n = ctx.vistos->buscar(hash)) return n;
    const auto datos = ctx.almacen.datosNivel(hash);
    if (!datos) throw Rechazo(NO_EXISTE, "no hay ningún nivel " + hash);
    const auto bytes = deBase64(*datos, datos->size());
    if (!bytes) throw std::runtime_error("un nivel guardado no es base64");
    auto n = std::make_shared<const NivelComprobado>(comprobarNivel(*bytes, "el nivel"));
    // Reached only once the level has been decoded and checked, so a failure above leaves nothing
    // in the cache.
    if (ctx.vistos != nullptr) ctx.vistos->guardar(n);
    return n;
}

// A turn of the pace `r` for `clave`, or none when the server runs without limits.
TurnoRitmo turno(Contexto& ctx, std::string clave, const Ritmo& r, const std::string& que) {
    // The text before the name or address in `clave` ("registro ", "paquete ", "marca ", "denuncia
    // ") keeps the paces of one caller apart.
    return TurnoRitmo(ctx.conRitmo ? &ctx.almacen : nullptr, std::move(clave), r, que);
}

// --- the handlers ---

Respuesta registrar(Contexto& ctx, const Peticion& p, const Ruta&) {
    // The type and the body are checked before the turn is taken, so a malformed request is
    // refused without touching the pace.
    exigirTipo(p, "application/json");
    const std::string nombre = leerRegistro(p.cuerpo);
    TurnoRitmo t = turno(ctx, "registro " + p.direccion, RITMO_REGISTROS_POR_DIRECCION,
                         "registros desde tu dirección");
    const std::string token = tokenNuevo();
    // The store gets the hash and the clear token goes out in the answer below, so it cannot be
    // read back from the store later. The first field is the key derived from the name, the second
    // the name as written. A false result means the name is taken.
    if (!ctx.almacen.registrar({claveDeNombre(nombre), nombre}, hashToken(token), ctx.ahora()))
        throw Rechazo(YA_EXISTE, "el nombre «" + nombre + "» ya es de otro jugador");
    // Marks the turn as used. Each refusal leaves by an exception before this call, so only a
    // request that reached its end gets here; the other handlers with a pace keep the same order.
    t.hecho();
    return conJson(201, json::object{{"nombre", nombre}, {"token", token}});
}

// Reads and checks the whole packet in memory and touches the packet tables with one call at the
// end. If the third level or its run is refused, the two before it have not been stored.
Respuesta publicar(Contexto& ctx, const Peticion& p, const Ruta&) {
    const Jugador autor = jugadorDe(ctx, p);
    exigirTipo(p, "application/json");
    // Taken before the body is parsed, since reading the levels and checking their runs is the
    // heavy part of this handler.
    TurnoRitmo t =
        turno(ctx, "paquete " + autor.clave, RITMO_PAQUETES_POR_JUGADOR, "paquetes seguidos");
    const Publicacion pub = leerPublicacion(p.cuerpo);
    PaqueteNuevo nuevo;
    nuevo.nombre = pub.nombre;
    nuevo.autor = autor.clave;
    // Read once and copied to every run below, so a packet and its runs carry the same time.
    nuevo.creado = ctx.ahora();
    std::vector<std::string> hashesNiveles;
    json::array hashes;
    for (std::size_t k = 0; k < pub.niveles.size(); ++k) {
        // Levels are counted from 1 in the messages: k = 0 is "el nivel 1".
        const int numero = static_cast<int>(k) + 1;
        const std::string quien = "el nivel " + std::to_string(numero);
        const NivelComprobado n = comprobarNivel(pub.niveles[k].nivel, quien);
        // Needs the level already read, because the run is checked against it. The seconds and
        // frames stored below come from this check, not from figures sent by the client.
        const MarcaComprobada m = comprobarMarca(
            n, pub.niveles[k].marca, "la marca del nivel " + std::to_string(numero), numero);
        nuevo.niveles.push_back(
            {n.hash, aBase64(n.bytes), static_cast<long long>(n.nivel.plataformas.size())});
        nuevo.marcas.push_back({m.hash, n.hash, autor.clave, aBase64(m.bytes), m.segundos,
                                static_cast<long long>(m.fotogramas), nuevo.creado});
        hashesNiveles.push_back(n.hash);
        hashes.push_back(json::value(n.hash));
    }
    // Built from the author, the name and the level hashes in their order; neither the time nor
    // the runs take part. Publishing the same packet again therefore gives the same hash, and the
    // answer is 200 with "nuevo" false instead of 201.
    nuevo.hash = sha256Hex(identidadPaquete(autor.clave, pub.nombre, hashesNiveles));
    const bool esNuevo = ctx.almacen.publicar(nuevo);
    t.hecho();
    // Called after the store has the levels, so the worker finds them when it wakes. A packet
    // already known brings no work and no call.
    if (esNuevo) ctx.avisarPares();
    return conJson(esNuevo ? 201 : 200,
                   json::object{{"paquete", nuevo.hash}, {"niveles", hashes}, {"nuevo", esNuevo}});
}

Respuesta enviarMarca(Contexto& ctx, const Peticion& p, const Ruta& r) {
    const Jugador jugador = jugadorDe(ctx, p);
    exigirTipo(p, "application/octet-stream");
    TurnoRitmo t =
        turno(ctx, "marca " + jugador.clave, RITMO_MARCAS_POR_JUGADOR, "envíos de marcas seguidos");
    // Segment 3 is the "#" of api/v1/niveles/#/marcas. `guardado` must outlive `n`, which is a
    // reference into the level it holds.
    const auto guardado = nivelGuardado(ctx, r.segmentos[3]);
    const NivelComprobado& n = *guardado;
    // Views the body's bytes in place, without a copy; p.cuerpo stays unchanged during the check.
    const auto* datos = reinterpret_cast<const std::uint8_t*>(p.cuerpo.data());
    // The last argument is the level's number within a packet; a run sent alone has none, hence 0.
    const MarcaComprobada m = comprobarMarca(n, {datos, p.cuerpo.size()}, "la marca", 0);
    const MarcaGuardada g =
        ctx.almacen.guardarMarca({m.hash, n.hash, jugador.clave, aBase64(m.bytes), m.segundos,
                                  static_cast<long long>(m.fotogramas), ctx.ahora()});
    t.hecho();
    return conJson(g.nueva ? 201 : 200, json::object{{"marca", m.hash},
                                                     {"segundos", m.segundos},
                                                     {"tiempo", textoTiempo(m.segundos)},
                                                     {"fotogramas", m.fotogramas},
                                                     {"nueva", g.nueva},
                                                     {"mejor", g.mejor}});
}

Respuesta denunciar(Contexto& ctx, const Peticion& p, const Ruta&) {
    const Jugador jugador = jugadorDe(ctx, p);
    exigirTipo(p, "application/json");
    const Denuncia d = leerDenuncia(p.cuerpo);
    TurnoRitmo t =
        turno(ctx, "denuncia " + jugador.clave, RITMO_DENUNCIAS_POR_JUGADOR, "denuncias seguidas");
    // Three outcomes: empty when nothing has that hash, true for a new report, false for one
    // already made. The hash comes from the body and not from the route, so its shape is checked
    // here, and a bad one stays empty.
    std::optional<bool> nueva;
    if (esHash(d.hash)) nueva = ctx.almacen.denunciar(d.hash, jugador.clave, d.motivo, ctx.ahora());
    if (!nueva) throw Rechazo(NO_EXISTE, "no hay ningún paquete, nivel ni marca con ese hash");
    t.hecho();
    return conJson(*nueva ? 201 : 200, json::object{{"hash", d.hash}, {"nueva", *nueva}});
}

// Without the parameter the order is "recientes". An empty "orden=" is present, gets no default
// and is refused like any other unknown word.
Orden ordenDe(const Ruta& r) {
    const std::string o = r.parametro("orden").value_or("recientes");
    if (o == "recientes") return Orden::Recientes;
    if (o == "jugados") return Orden::Jugados;
    if (o == "terminados") return Orden::Terminados;
    throw Rechazo(MAL_FORMADA, "el orden es «recientes», «jugados» o «terminados»");
}

// Reads the digits by hand, with -1 as a failure that sticks: "12" goes 0, 1, 12, while "1a2" goes
// 1, -1, -1. The limit of six characters keeps n at 999999 at most, so it cannot overflow, and
// signs and spaces are refused.
long long paginaDe(const Ruta& r) {
    const std::string t = r.parametro("pagina").value_or("1");
    long long n = 0;
    if (t.empty() || t.size() > 6) n = -1;
    for (char c : t)
        n = (c >= '0' && c <= '9' && n >= 0) ? n * 10 + (c - '0') : -1;
    if (n < 1 || n > MAX_PAGINA)
        throw Rechazo(MAL_FORMADA, "la página es un número de 1 a " + std::to_string(MAX_PAGINA));
    return n;
}

std::string busquedaDe(const Ruta& r) {
    const std::string b = r.parametro("buscar").value_or("");
    // Counts bytes, not letters: "ñ" in UTF-8 weighs two.
    if (b.size() > MAX_BUSQUEDA)
        throw Rechazo(MAL_FORMADA,
                      "la búsqueda pasa de " + std::to_string(MAX_BUSQUEDA) + " bytes");
    return b;
}

Respuesta catalogo(Contexto& ctx, const Peticion&, const Ruta& r) {
    const long long pagina = paginaDe(r);
    // Callers count pages from 1 and the store from 0, so page 1 is asked for as 0. The answer
    // repeats the caller's number.
    const Catalogo c = ctx.almacen.catalogo(ordenDe(r), busquedaDe(r), pagina - 1);
    json::array paquetes;
    for (const ResumenPaquete& p : c.paquetes)
        paquetes.push_back(jsonResumen(p));
    return conJson(200, json::object{{"total", c.total},
                                     {"pagina", pagina},
                                     {"por_pagina", POR_PAGINA},
                                     {"paquetes", paquetes}});
}

// Shared by the JSON route and the HTML page, so both refuse an unknown packet in the same way;
// tabla does this for levels.
DetallePaquete detalle(Contexto& ctx, const std::string& hash) {
    auto d = ctx.almacen.paquete(hash);
    if (!d) throw Rechazo(NO_EXISTE, "no hay ningún paquete " + hash);
    return *d;
}

Respuesta paquete(Contexto& ctx, const Peticion&, const Ruta& r) {
    const DetallePaquete d = detalle(ctx, r.segmentos[3]);
    json::object o = jsonResumen(d.resumen);
    json::array niveles;
    for (const NivelDePaquete& n : d.niveles)
        niveles.push_back(jsonNivel(n));
    // Replaces the "niveles" that jsonResumen had put there with the list of levels. The same key
    // thus holds the summary's figure in the catalogue and an array here.
    o["niveles"] = niveles;
    return conJson(200, o);
}

NivelDePaquete tabla(Contexto& ctx, const std::string& hash) {
    auto n = ctx.almacen.nivel(hash);
    if (!n) throw Rechazo(NO_EXISTE, "no hay ningún nivel " + hash);
    return *n;
}

Respuesta marcasNivel(Contexto& ctx, const Peticion&, const Ruta& r) {
    return conJson(200, jsonNivel(tabla(ctx, r.segmentos[3])));
}

Respuesta bytesNivel(Contexto& ctx, const Peticion&, const Ruta& r) {
    const auto d = ctx.almacen.datosNivel(r.segmentos[3]);
    if (!d) throw Rechazo(NO_EXISTE, "no hay ningún nivel " + r.segmentos[3]);
    return conBytes(*d);
}

Respuesta bytesMarca(Contexto& ctx, const Peticion&, const Ruta& r) {
    const auto d = ctx.almacen.datosMarca(r.segmentos[3]);
    if (!d) throw Rechazo(NO_EXISTE, "no hay ninguna marca " + r.segmentos[3]);
    return conBytes(*d);
}

Respuesta paquetesDeMarca(Contexto& ctx, const Peticion&, const Ruta& r) {
    const auto d = ctx.almacen.paquetesDeMarca(r.segmentos[3]);
    // An unknown run is refused, but a known run whose level is in no packet is answered with 200
    // and an empty list.
    if (!d) throw Rechazo(NO_EXISTE, "no hay ninguna marca " + r.segmentos[3]);
    json::array paquetes;
    for (const std::string& p : d->paquetes)
        paquetes.push_back(json::value(p));
    return conJson(200, json::object{{"nivel", d->nivel}, {"paquetes", paquetes}});
}

// Serves /paquetes, and also "/" when despachar finds no site file for it.
Respuesta paginaCatalogo(Contexto& ctx, const Peticion& p, const Ruta& r) {
    const long long pagina = paginaDe(r);
    const std::string busqueda = busquedaDe(r);
    return conHtml(htmlCatalogo(ctx.almacen.catalogo(ordenDe(r), busqueda, pagina - 1), busqueda,
                                pagina, !ctx.sitio.empty(), p.anfitrion));
}

// The HTML routes have no api/v1 in front, so their hash is segment 1 and not 3.
Respuesta paginaPaquete(Contexto& ctx, const Peticion& p, const Ruta& r) {
    return conHtml(htmlPaquete(detalle(ctx, r.segmentos[1]), !ctx.sitio.empty(), p.anfitrion));
}

Respuesta paginaNivel(Contexto& ctx, const Peticion& p, const Ruta& r) {
    return conHtml(htmlNivel(tabla(ctx, r.segmentos[1]), p.anfitrion));
}

// One route. `maxCuerpo` is handed out by limiteDeCuerpo before the handler runs; the handlers
// don't check it again. The patterns are views, so they must point to text that lasts, such as
// literals.
struct Entrada {
    std::string_view metodo;
    Patron patron;
    Respuesta (*atender)(Contexto&, const Peticion&, const Ruta&);
    std::size_t maxCuerpo;
};

// Built on the first call and shared from then on. No two entries with the same method can match
// one path, so their order decides nothing; a literal added where another entry has "#" keeps that
// true as long as it doesn't look like a hash.
const std::vector<Entrada>& rutas() {
    static const std::vector<Entrada> tabla = {
        {"POST", {"api", "v1", "jugadores"}, registrar, MAX_CUERPO_PEQUENO},
        {"POST", {"api", "v1", "paquetes"}, publicar, MAX_CUERPO_PAQUETE},
        {"GET", {"api", "v1", "paquetes"}, catalogo, 0},
        {"GET", {"api", "v1", "paquetes", "#"}, paquete, 0},
        {"GET", {"api", "v1", "niveles", "#"}, bytesNivel, 0},
        {"GET", {"api", "v1", "niveles", "#", "marcas"}, marcasNivel, 0},
        {"POST", {"api", "v1", "niveles", "#", "marcas"}, enviarMarca, MAX_CUERPO_MARCA},
        {"GET", {"api", "v1", "marcas", "#"}, bytesMarca, 0},
        {"GET", {"api", "v1", "marcas", "#", "paquetes"}, paquetesDeMarca, 0},
        {"POST", {"api", "v1", "denuncias"}, denunciar, MAX_CUERPO_PEQUENO},
        {"GET", {"paquetes"}, paginaCatalogo, 0},
        {"GET", {"paquetes", "#"}, paginaPaquete, 0},
        {"GET", {"niveles", "#"}, paginaNivel, 0},
    };
    return tabla;
}

Respuesta error(unsigned estado, const std::string& mensaje) {
    return conJson(estado, json::object{{"error", mensaje}});
}

// Tries the table first, then the site's files, then the catalogue for "/". A path in the table is
// settled there whatever the method, so a site file can't stand in for a route.
Respuesta despachar(Contexto& ctx, const Peticion& p) {
    const Ruta r = leerRuta(p.destino);
    std::string permitidos;
    for (const Entrada& e : rutas()) {
        if (!encaja(e.patron, r.segmentos)) continue;
        // HEAD runs the GET handler and gets its full answer here, body included.
        if (e.metodo == p.metodo || (e.metodo == "GET" && p.metodo == "HEAD"))
            return e.atender(ctx, p, r);
        // Gathers the methods of the entries whose path matched: DELETE on /api/v1/paquetes ends
        // with "POST, GET". Still empty after the loop, it means the path is in no route.
        permitidos += (permitidos.empty() ? "" : ", ") + std::string(e.metodo);
    }
    if (!permitidos.empty()) {
        Respuesta res = error(OTRO_METODO, "esa dirección no admite " + p.metodo);
        res.permitidos = permitidos;
        return res;
    }
    if (!ctx.sitio.empty() && (p.metodo == "GET" || p.metodo == "HEAD")) {
        if (auto archivo = archivoDelSitio(ctx.sitio, r.segmentos)) {
            Respuesta res;
            res.tipo = archivo->tipo;
            res.cuerpo = std::move(archivo->bytes);
            return res;
        }
    }
    // The path "/" has no segments. It gets here when there is no site folder or the folder gave
    // no file for it.
    if (r.segmentos.empty() && (p.metodo == "GET" || p.metodo == "HEAD"))
        return paginaCatalogo(ctx, p, r);
    throw Rechazo(NO_EXISTE, "no hay nada en esa dirección");
}
} // namespace

// Parsing the target happens inside the try too, so a malformed address is answered like any other
// refusal. A Rechazo's text goes to the caller; other errors are written to the log, with the
// query cut off, and the caller gets a fixed sentence.
Respuesta atender(Contexto& ctx, const Peticion& p) {
    try {
        return despachar(ctx, p);
    } catch (const Rechazo& e) {
        return error(e.estado, e.what());
    } catch (const std::exception& e) {
        // The store or the disk failed: said on the log (never a token: none reaches here).
        std::cerr << "plataformas-servidor: " << p.metodo << " "
                  << p.destino.substr(0, p.destino.find('?')) << ": " << e.what() << std::endl;
        return error(500, "error interno del servidor; inténtalo más tarde");
    }
}

// Repeats the parsing of leerRuta because a bad target must give 0 here and not throw; despachar
// refuses it later with its message. Unknown routes also give 0, and so does HEAD, which matches
// no entry but whose GET twins are all 0.
std::size_t limiteDeCuerpo(std::string_view metodo, std::string_view destino) {
    std::vector<std::string> segmentos;
    auto url = boost::urls::parse_origin_form(destino);
    if (!url) return 0;
    for (auto s : url->segments())
        segmentos.emplace_back(s);
    for (const Entrada& e : rutas())
        if (e.metodo == metodo && encaja(e.patron, segmentos)) return e.maxCuerpo;
    return 0;
}
