// The pages, written out whole; all text from the store or the request goes through escaparHtml.
#include "html.h"

#include "limites.h"
#include "nucleo/tiempo.h"

namespace {
// Builds the catalogue, pack and level pages as complete HTML strings from data already fetched
// from the store. Each page opens with cabeza, adds a table with one row per element in the order
// received, and closes with PIE. Names, authors, the search text and the host pass through
// escaparHtml on their way in. Hashes are inserted as they are, so callers must supply plain
// identifiers with no markup characters.
std::string cabeza(const std::string& titulo) {
    return "<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           escaparHtml(titulo) +
           "</title><style>body{font-family:sans-serif;max-width:48em;margin:auto;padding:1em}"
           "table{border-collapse:collapse;width:100%}td,th{padding:.3em;text-align:left;"
           "border-bottom:1px solid #ccc}</style></head><body>\n<p><a href=\"/paquetes\">"
           "Paquetes de niveles</a></p>\n<h1>" +
           escaparHtml(titulo) + "</h1>\n";
}

// Closes the body and html elements that cabeza leaves open, so every page must end with it.
const char* const PIE = "</body></html>\n";

// The Host header as a plataformas:// address may carry it: a name or address and a port.
std::string anfitrionSeguro(const std::string& anfitrion) {
    // One character outside the set discards the whole host instead of being dropped:
    // "juego.local:8080" is kept, while "juego/x" becomes "localhost". Brackets are allowed for
    // IPv6 addresses. The cast is needed because isalnum is undefined for negative char values.
    for (char c : anfitrion)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
              c == '[' || c == ']'))
            return "localhost";
    // An empty host passes the loop untouched and would leave the link without an address, so it
    // falls back too.
    return anfitrion.empty() ? "localhost" : anfitrion;
}

// A link the desktop game opens: `tipo` is "paquete" or "marca".
std::string enlaceJuego(const std::string& anfitrion, const char* tipo, const std::string& hash,
                        const char* texto) {
    // Only the host is escaped: tipo, hash and texto go in raw, so they must be fixed text or
    // plain identifiers.
    return "<a href=\"plataformas://" + escaparHtml(anfitrionSeguro(anfitrion)) + "/" + tipo + "/" +
           hash + "\">" + texto + "</a>";
}

std::string enlacesPaquete(const std::string& hash, bool conSitio, const std::string& anfitrion) {
    std::string s = enlaceJuego(anfitrion, "paquete", hash, "Jugar en el juego");
    // The browser link is relative to the site root, so it works only where the web game is served
    // from the same host, which conSitio tells.
    if (conSitio) s += " · <a href=\"/?paquete=" + hash + "\">Jugar en el navegador</a>";
    return s;
}

std::string textoPar(const Par& par) {
    // A known time wins whatever estado says. Without one, "pendiente" is shown as such and every
    // other state reads "sin par".
    if (par.segundos) return textoTiempo(*par.segundos);
    if (par.estado == "pendiente") return "pendiente";
    return "sin par";
}
} // namespace

std::string escaparHtml(std::string_view texto) {
    std::string s;
    // A single pass over the original text, so the ampersands added by a replacement are not
    // escaped again: "<b>" becomes "&lt;b&gt;".
    for (char c : texto) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        // Both quotes are replaced because the result is also placed inside attributes, such as
        // the search box's value, where a bare quote would end the attribute early.
        case '"':
            s += "&quot;";
            break;
        case '\'':
            s += "&#39;";
            break;
        default:
            s += c;
        }
    }
    return s;
}

std::string htmlCatalogo(const Catalogo& c, const std::string& busqueda, long long pagina,
                         bool conSitio, const std::string& anfitrion) {
    std::string s = cabeza("Paquetes de niveles");
    s += "<form action=\"/paquetes\"><input name=\"buscar\" value=\"" + escaparHtml(busqueda) +
         "\"> <button>Buscar</button></form>\n<p>" + std::to_string(c.total) +
         " paquetes</p>\n<table><tr><th>Paquete</th><th>Autor</th><th>Niveles</th>"
         "<th>Terminadas</th><th></th></tr>\n";
    for (const ResumenPaquete& p : c.paquetes)
        s += "<tr><td><a href=\"/paquetes/" + p.hash + "\">" + escaparHtml(p.nombre) +
             "</a></td><td>" + escaparHtml(p.autor) + "</td><td>" + std::to_string(p.niveles) +
             "</td><td>" + std::to_string(p.terminadas) + "</td><td>" +
             enlacesPaquete(p.hash, conSitio, anfitrion) + "</td></tr>\n";
    s += "</table>\n";
    // Pages count from 1. With 20 per page and 45 packs, page 2 gets the link because 40 < 45, and
    // page 3 does not because 60 is past the end; with exactly 40 packs, page 2 is the last.
    if (pagina * POR_PAGINA < c.total)
        s += "<p><a href=\"/paquetes?pagina=" + std::to_string(pagina + 1) +
             "&amp;buscar=" + escaparHtml(busqueda) + "\">Siguientes</a></p>\n";
    return s + PIE;
}

std::string htmlPaquete(const DetallePaquete& d, bool conSitio, const std::string& anfitrion) {
    std::string s = cabeza(d.resumen.nombre);
    s += "<p>De " + escaparHtml(d.resumen.autor) + " · " +
         enlacesPaquete(d.resumen.hash, conSitio, anfitrion) +
         "</p>\n<table><tr><th>Nivel</th>"
         "<th>Par</th><th>Mejor tiempo</th><th>Terminadas</th></tr>\n";
    // A level's number is its position in d.niveles, so the order of that list is what visitors
    // see as level 1, 2 and so on.
    int k = 0;
    for (const NivelDePaquete& n : d.niveles) {
        // Takes the first record as the best time, which relies on the list arriving fastest
        // first. A level without records gets an empty cell.
        const std::string mejor = n.records.empty() ? ""
                                                    : textoTiempo(n.records[0].segundos) + " (" +
                                                          escaparHtml(n.records[0].jugador) + ")";
        s += "<tr><td><a href=\"/niveles/" + n.hash + "\">Nivel " + std::to_string(++k) +
             "</a></td><td>" + textoPar(n.par) + "</td><td>" + mejor + "</td><td>" +
             std::to_string(n.terminadas) + "</td></tr>\n";
    }
    return s + "</table>\n" + PIE;
}

std::string htmlNivel(const NivelDePaquete& n, const std::string& anfitrion) {
    std::string s = cabeza("Récords del nivel");
    s += "<p>Par: " + textoPar(n.par) + " · <a href=\"/api/v1/niveles/" + n.hash +
         "\">Descargar el nivel</a></p>\n<table><tr><th>Puesto</th><th>Jugador</th>"
         "<th>Tiempo</th><th>Repetición</th></tr>\n";
    // The place is simply the position in the list, so two equal times still get different places.
    int k = 0;
    for (const Record& r : n.records)
        s += "<tr><td>" + std::to_string(++k) + "</td><td>" + escaparHtml(r.jugador) + "</td><td>" +
             textoTiempo(r.segundos) + "</td><td><a href=\"/api/v1/marcas/" + r.marca +
             "\">Descargar</a> · " +
             enlaceJuego(anfitrion, "marca", r.marca, "Correr contra ella") + "</td></tr>\n";
    return s + "</table>\n" + PIE;
}
