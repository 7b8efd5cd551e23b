// Boost.JSON reads the bodies; each field is looked for by name and type, nothing else taken.
#include "peticiones.h"

#include <boost/json.hpp>

#include "cripto.h"
#include "limites.h"
#include "nombres.h"
#include "rechazo.h"

namespace json = boost::json;

namespace {
// Turns request bodies into structs: each reader parses the text with objeto, takes its fields
// through campo, texto and archivo, and applies the limits on the way, so the caller gets a whole
// struct or a Rechazo. A malformed body is refused through this function, while a file too long
// for its limit gets DEMASIADO. The `de` handed down says in the message which level a field
// belongs to.
[[noreturn]] void mal(const std::string& motivo) {
    throw Rechazo(MAL_FORMADA, motivo);
}

json::object objeto(std::string_view cuerpo) {
    json::parse_options opciones;
    opciones.max_depth = MAX_PROFUNDIDAD_JSON;
    // With an error code, a parse failure comes back here and becomes a Rechazo instead of a Boost
    // exception.
    std::error_code error;
    json::value v = json::parse(cuerpo, error, {}, opciones);
    if (error) mal("el cuerpo no es JSON válido");
    if (!v.is_object()) mal("el cuerpo no es un objeto JSON");
    return std::move(v.as_object());
}

const json::value& campo(const json::object& o, std::string_view nombre, const std::string& de) {
    const json::value* v = o.if_contains(nombre);
    if (v == nullptr) mal("falta el campo «" + std::string(nombre) + "»" + de);
    return *v;
}

// The view points into `o`, so it is good only while the object lives; the readers copy it into a
// string before returning.
std::string_view texto(const json::object& o, std::string_view nombre, const std::string& de) {
    const json::value& v = campo(o, nombre, de);
    if (!v.is_string()) mal("el campo «" + std::string(nombre) + "»" + de + " no es un texto");
    return v.get_string();
}

std::vector<std::uint8_t> archivo(const json::object& o, std::string_view nombre,
                                  std::size_t maximo, const std::string& de) {
    const std::string_view t = texto(o, nombre, de);
    // The length is compared while still in base64, so a text over the limit is refused before it
    // is decoded.
    if (t.size() > enBase64(maximo))
        throw Rechazo(DEMASIADO, "el campo «" + std::string(nombre) + "»" + de + " pasa de los " +
                                     std::to_string(maximo) + " bytes admitidos");
    auto bytes = deBase64(t, maximo);
    if (!bytes) mal("el campo «" + std::string(nombre) + "»" + de + " no es base64");
    return std::move(*bytes);
}
} // namespace

std::string leerRegistro(std::string_view cuerpo) {
    const json::object o = objeto(cuerpo);
    const std::string nombre(texto(o, "nombre", ""));
    comprobarNombre(nombre, MAX_NOMBRE_JUGADOR, "el nombre del jugador");
    return nombre;
}

Publicacion leerPublicacion(std::string_view cuerpo) {
    const json::object o = objeto(cuerpo);
    Publicacion p;
    p.nombre = texto(o, "nombre", "");
    comprobarNombre(p.nombre, MAX_NOMBRE_PAQUETE, "el nombre del paquete");
    const json::value& niveles = campo(o, "niveles", "");
    if (!niveles.is_array()) mal("el campo «niveles» no es una lista");
    const json::array& lista = niveles.get_array();
    // Checked before the loop, so a list that is too long costs no decoding.
    if (lista.empty() || lista.size() > MAX_NIVELES_PAQUETE)
        mal("un paquete tiene de 1 a " + std::to_string(MAX_NIVELES_PAQUETE) + " niveles, no " +
            std::to_string(lista.size()));
    for (std::size_t k = 0; k < lista.size(); ++k) {
        // Levels are counted from one in the messages: k = 0 gives " del nivel 1".
        const std::string de = " del nivel " + std::to_string(k + 1);
        if (!lista[k].is_object()) mal("el nivel " + std::to_string(k + 1) + " no es un objeto");
        const json::object& n = lista[k].get_object();
        NivelPublicado np;
        np.nivel = archivo(n, "nivel", MAX_BYTES_NIVEL, de);
        np.marca = archivo(n, "marca", MAX_BYTES_MARCA, de);
        p.niveles.push_back(std::move(np));
    }
    return p;
}

Denuncia leerDenuncia(std::string_view cuerpo) {
    const json::object o = objeto(cuerpo);
    Denuncia d;
    d.hash = texto(o, "hash", "");
    d.motivo = texto(o, "motivo", "");
    // The name rule serves for the reason too, so it cannot be empty or hold a line break.
    comprobarNombre(d.motivo, MAX_MOTIVO, "el motivo");
    return d;
}
