// The publishing request, written and sent.
#include "intercambio/publicacion.h"

#include "intercambio/error.h"
#include "intercambio/http.h"
#include "nucleo/base64.h"
#include "nucleo/sha256.h"

// Writes a pack as one JSON object, posts it with the player's token and builds the pack's page
// and link from the hash in the answer. Levels keep the order of the vector, each paired with its
// run. The name goes through textoJson because it may hold quotes, while Base64 uses no character
// that JSON must escape.
std::string cuerpoPublicacion(const std::string& nombre,
                              const std::vector<NivelAPublicar>& niveles) {
    std::string cuerpo = "{\"nombre\": " + textoJson(nombre) + ", \"niveles\": [";
    for (std::size_t k = 0; k < niveles.size(); ++k) {
        if (k > 0) cuerpo += ", ";
        cuerpo += "{\"nivel\": \"" + aBase64(niveles[k].nivel) + "\", \"marca\": \"" +
                  aBase64(niveles[k].marca) + "\"}";
    }
    return cuerpo + "]}";
}

PaquetePublicado publicarPaquete(const Servidor& s, const std::string& token,
                                 const std::string& nombre,
                                 const std::vector<NivelAPublicar>& niveles,
                                 const ProgresoRed& progreso) {
    PeticionRed p = peticionA(s, "/api/v1/paquetes");
    p.metodo = "POST";
    p.tipo = "application/json";
    p.token = token;
    const std::string cuerpo = cuerpoPublicacion(nombre, niveles);
    p.cuerpo.assign(cuerpo.begin(), cuerpo.end());
    const ValorJson r =
        jsonDeRespuesta(s, transferirRed(p, progreso), "no se pudo publicar el paquete");
    PaquetePublicado hecho;
    hecho.hash = r.textoDe("paquete");
    // The page and the link are both built from this hash, so a malformed one stops here.
    if (!esHashHex(hecho.hash))
        throw ErrorIntercambio("no se pudo publicar el paquete: el servidor no lo nombró");
    const ValorJson* nuevo = r.campo("nuevo");
    // A missing field counts as not new instead of as an error.
    hecho.nuevo = nuevo != nullptr && nuevo->logico;
    hecho.pagina = direccionBase(s) + "/paquetes/" + hecho.hash;
    hecho.enlace = textoEnlace({s, TipoEnlace::Paquete, hecho.hash});
    return hecho;
}
