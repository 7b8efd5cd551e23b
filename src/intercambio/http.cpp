// The exchange's answers read the one way every request needs.
#include "intercambio/http.h"

#include "intercambio/error.h"

// Builds requests to an exchange and turns its answers into bytes, JSON or an error for the
// player. jsonDeRespuesta relies on bytesDeRespuesta for the status check, and that one on
// motivoRespuesta for the words.
PeticionRed peticionA(const Servidor& servidor, const std::string& camino) {
    PeticionRed p;
    p.direccion = direccionBase(servidor) + camino;
    return p;
}

// A failed transfer is settled first, as it has no answer to read. Then the server's own error
// text wins over the status, so a 404 with an error field shows that text.
std::string motivoRespuesta(const Servidor& servidor, const RespuestaRed& r) {
    if (!r.bien()) return r.motivo + " (" + textoServidor(servidor) + ")";
    const std::string texto(r.cuerpo.begin(), r.cuerpo.end());
    const auto json = leerJson(texto);
    const std::string propio = json ? json->textoDe("error") : "";
    if (!propio.empty()) return "el servidor dice: " + propio;
    if (r.estado == 404) return "el servidor " + textoServidor(servidor) + " no lo tiene";
    return "el servidor " + textoServidor(servidor) + " respondió " + std::to_string(r.estado);
}

std::vector<std::uint8_t> bytesDeRespuesta(const Servidor& servidor, const RespuestaRed& r,
                                           const std::string& que) {
    if (!r.bien() || r.estado < 200 || r.estado > 299)
        throw ErrorIntercambio(que + ": " + motivoRespuesta(servidor, r));
    return r.cuerpo;
}

// Valid JSON that is not an object, such as a list, is refused too, so callers can look up fields
// directly.
ValorJson jsonDeRespuesta(const Servidor& servidor, const RespuestaRed& r, const std::string& que) {
    const std::vector<std::uint8_t> bytes = bytesDeRespuesta(servidor, r, que);
    auto json = leerJson(std::string(bytes.begin(), bytes.end()));
    if (!json || json->tipo != ValorJson::Tipo::Objeto)
        throw ErrorIntercambio(que + ": el servidor " + textoServidor(servidor) +
                               " no respondió como un servidor de intercambio");
    return *json;
}
