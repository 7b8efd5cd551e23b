// The network on Linux, by libcurl: one easy handle per request, certificates checked against
// the system's, the answer gathered in memory up to its bound.
#include "plataforma/red.h"

#include <curl/curl.h>

#include <mutex>

namespace {
// Carries one request through a blocking curl_easy_perform and sorts its outcome into an answer or
// a kind of failure. Meanwhile libcurl calls alRecibir and alProgresar, which share one Estado on
// transferirRed's stack: it points to the answer being filled and to the caller's progress
// function. A callback can stop the transfer only by its return value, so it first sets demasiado
// or cancelado, which transferirRed reads afterwards to word the failure.
struct Estado {
    RespuestaRed* respuesta;
    std::size_t maximo;
    bool demasiado = false;
    const ProgresoRed* progreso;
    bool cancelado = false;
};

std::size_t alRecibir(char* datos, std::size_t, std::size_t n, void* propio) {
    auto* e = static_cast<Estado*>(propio);
    // Checked before the append, so the body never grows past maximo, though exactly maximo bytes
    // still pass. Returning 0 for a block with bytes in it makes libcurl stop with a write error.
    if (e->respuesta->cuerpo.size() + n > e->maximo) {
        e->demasiado = true;
        return 0;
    }
    e->respuesta->cuerpo.insert(e->respuesta->cuerpo.end(), datos, datos + n);
    return n;
}

int alProgresar(void* propio, curl_off_t bajaTotal, curl_off_t bajados, curl_off_t subeTotal,
                curl_off_t subidos) {
    auto* e = static_cast<Estado*>(propio);
    // With no progress function given, 0 lets the transfer go on.
    if (!*e->progreso) return 0;
    // A request with a body reports its sending first, then the answer.
    const bool subiendo = subeTotal > 0 && subidos < subeTotal;
    // With 300 of 1000 bytes sent this tells 300 of 1000; once all 1000 are gone it tells the
    // bytes received, with a total of 0 while the answer's length is unknown.
    const auto hechos = static_cast<std::uint64_t>(subiendo ? subidos : bajados);
    const auto total = static_cast<std::uint64_t>(subiendo ? subeTotal : bajaTotal);
    if (!(*e->progreso)(hechos, total)) {
        e->cancelado = true;
        return 1;
    }
    return 0;
}

void iniciarUnaVez() {
    // Requests come from worker threads, so two first ones may meet here: call_once makes the
    // second wait until the library is ready.
    static std::once_flag hecho;
    std::call_once(hecho, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

RespuestaRed transferirRed(const PeticionRed& p, const ProgresoRed& progreso) {
    iniciarUnaVez();
    RespuestaRed r;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        r.fallo = RespuestaRed::Fallo::Otro;
        r.motivo = "no se pudo preparar la conexión";
        return r;
    }
    Estado estado{&r, p.maximo, false, &progreso, false};
    curl_slist* cabeceras = nullptr;
    if (!p.tipo.empty())
        cabeceras = curl_slist_append(cabeceras, ("Content-Type: " + p.tipo).c_str());
    if (!p.token.empty())
        cabeceras = curl_slist_append(cabeceras, ("Authorization: Bearer " + p.token).c_str());
    // A name with nothing after the colon removes libcurl's own Expect header, so a large POST
    // does not pause for a 100 Continue.
    cabeceras = curl_slist_append(cabeceras, "Expect:");
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, p.direccion.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabeceras);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for its timeouts, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // A stalled transfer (under one byte a second for 30 s) is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "plataformas");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, alRecibir);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &estado);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, alProgresar);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &estado);
    // Progress is off by default; without this line alProgresar would not be called and nothing
    // could be cancelled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (p.metodo == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so p.cuerpo must stay unchanged until the
        // transfer ends. The size is given apart because the body may hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, p.cuerpo.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(p.cuerpo.size()));
    }
    const CURLcode c = curl_easy_perform(curl);
    long estadoHttp = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estadoHttp);
    r.estado = static_cast<int>(estadoHttp);
    // The handle uses this list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(cabeceras);
    curl_easy_cleanup(curl);
    if (c == CURLE_OK) return r;

    // A partial body is dropped, but r.estado keeps a status that had already arrived.
    r.cuerpo.clear();
    const std::string detalle = error[0] != '\0' ? error : curl_easy_strerror(c);
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        r.fallo = RespuestaRed::Fallo::Conexion;
        r.motivo = "no se pudo conectar con el servidor";
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
        r.fallo = RespuestaRed::Fallo::Certificado;
        r.motivo = "la conexión segura con el servidor no es de fiar (" + detalle + ")";
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
        r.fallo = RespuestaRed::Fallo::Cortada;
        r.motivo = "el servidor cortó la conexión antes de acabar";
        break;
    default:
        r.fallo = RespuestaRed::Fallo::Otro;
        // A stop asked for by either callback ends here, and the flags tell it from libcurl's own
        // errors.
        if (estado.demasiado)
            r.motivo = "la respuesta del servidor es demasiado larga";
        else if (estado.cancelado)
            r.motivo = "se canceló la transferencia";
        else
            r.motivo = "falló la transferencia (" + detalle + ")";
    }
    return r;
}
