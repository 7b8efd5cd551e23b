// The network on Windows, by WinHTTP (part of the system: no DLL shipped): one session and one
// connection per request, certificates checked by the system, the answer read in memory.
#include "plataforma/red.h"

#include <windows.h>
#include <winhttp.h>

#include "plataforma/texto_windows.h"

namespace {
// Carries one request through WinHTTP's blocking calls: it splits the address, opens session,
// connection and request, sends the headers, writes the body and reads the answer block by block.
// Each handle sits in an Asa, which closes it on leaving the scope, so the early returns need no
// cleanup; declared in that order, they close from the request back to the session. A failed
// call's error code gets its wording from fallo, and claseDe sorts the connection and transfer
// errors into kinds. Cancelling, an overlong answer and a short one build their failure in place.
struct Asa {
    HINTERNET h = nullptr;
    ~Asa() {
        if (h != nullptr) WinHttpCloseHandle(h);
    }
};

std::string motivoWindows(DWORD error) {
    wchar_t* texto = nullptr;
    // WinHTTP's own codes have their texts in winhttp.dll, not in the system's table, so the
    // module is searched as well. The text is allocated by the call and must be released with
    // LocalFree.
    const DWORD largo = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE |
            FORMAT_MESSAGE_IGNORE_INSERTS,
        GetModuleHandleW(L"winhttp.dll"), error, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::string motivo = largo > 0 ? utf8DeAncho(std::wstring(texto, largo)) : "";
    if (texto != nullptr) LocalFree(texto);
    // System messages end in a line break, which would otherwise fall inside the parentheses that
    // fallo puts around the text.
    while (!motivo.empty() &&
           (motivo.back() == '\n' || motivo.back() == '\r' || motivo.back() == ' '))
        motivo.pop_back();
    // A code with no text still says something: 12999 would give "error 12999".
    return motivo.empty() ? "error " + std::to_string(error) : motivo;
}

RespuestaRed fallo(RespuestaRed::Fallo f, DWORD error) {
    RespuestaRed r;
    r.fallo = f;
    const std::string detalle = motivoWindows(error);
    switch (f) {
    case RespuestaRed::Fallo::Conexion:
        r.motivo = "no se pudo conectar con el servidor";
        break;
    case RespuestaRed::Fallo::Certificado:
        r.motivo = "la conexión segura con el servidor no es de fiar (" + detalle + ")";
        break;
    case RespuestaRed::Fallo::Cortada:
        r.motivo = "el servidor cortó la conexión antes de acabar";
        break;
    default:
        r.motivo = "falló la transferencia (" + detalle + ")";
    }
    return r;
}

// A timeout counts as Cortada at whichever step it happens, connecting included, as in
// red_curl.cpp. Codes not listed become Otro, whose message carries the system's detail.
RespuestaRed::Fallo claseDe(DWORD error) {
    switch (error) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return RespuestaRed::Fallo::Conexion;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
        return RespuestaRed::Fallo::Certificado;
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case ERROR_WINHTTP_TIMEOUT:
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
        return RespuestaRed::Fallo::Cortada;
    default:
        return RespuestaRed::Fallo::Otro;
    }
}
} // namespace

RespuestaRed transferirRed(const PeticionRed& p, const ProgresoRed& progreso) {
    const std::wstring direccion = anchoDeUtf8(p.direccion);
    URL_COMPONENTS partes = {};
    partes.dwStructSize = sizeof partes;
    // A length of -1 beside a null pointer asks for a pointer into direccion instead of a copy.
    // The pieces are not zero-terminated, so they are read by their lengths, and direccion must
    // outlive them.
    partes.dwHostNameLength = static_cast<DWORD>(-1);
    partes.dwUrlPathLength = static_cast<DWORD>(-1);
    partes.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(direccion.c_str(), 0, 0, &partes))
        return fallo(RespuestaRed::Fallo::Otro, GetLastError());
    const std::wstring host(partes.lpszHostName, partes.dwHostNameLength);
    std::wstring camino(partes.lpszUrlPath, partes.dwUrlPathLength);
    // The query comes apart from the path and has to be joined again: "/a?b=1" arrives as "/a" and
    // "?b=1".
    camino.append(partes.lpszExtraInfo, partes.dwExtraInfoLength);
    const bool segura = partes.nScheme == INTERNET_SCHEME_HTTPS;

    Asa sesion{WinHttpOpen(L"plataformas", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                           WINHTTP_NO_PROXY_BYPASS, 0)};
    if (sesion.h == nullptr) return fallo(RespuestaRed::Fallo::Otro, GetLastError());
    // In milliseconds: 10 s to resolve the name, 10 s to connect, then 30 s each for sending and
    // receiving.
    WinHttpSetTimeouts(sesion.h, 10000, 10000, 30000, 30000);
    Asa conexion{WinHttpConnect(sesion.h, host.c_str(), partes.nPort, 0)};
    // claseDe makes no system call, so both reads of GetLastError see the same code.
    if (conexion.h == nullptr) return fallo(claseDe(GetLastError()), GetLastError());
    const std::wstring metodo = anchoDeUtf8(p.metodo);
    Asa pedido{WinHttpOpenRequest(conexion.h, metodo.c_str(), camino.c_str(), nullptr,
                                  WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                  segura ? WINHTTP_FLAG_SECURE : 0)};
    if (pedido.h == nullptr) return fallo(RespuestaRed::Fallo::Otro, GetLastError());
    std::wstring cabeceras;
    if (!p.tipo.empty()) cabeceras += L"Content-Type: " + anchoDeUtf8(p.tipo) + L"\r\n";
    if (!p.token.empty()) cabeceras += L"Authorization: Bearer " + anchoDeUtf8(p.token) + L"\r\n";
    const auto total = static_cast<DWORD>(p.cuerpo.size());
    // Only the headers go now, with total announcing the length of the body that the loop writes
    // next. The -1 lets WinHTTP measure the header string itself.
    if (!WinHttpSendRequest(
            pedido.h, cabeceras.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : cabeceras.c_str(),
            cabeceras.empty() ? 0 : static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, total, 0))
        return fallo(claseDe(GetLastError()), GetLastError());
    // The body in pieces, so its progress can be told.
    constexpr DWORD TROZO = 64 * 1024;
    // A body of 150000 bytes goes as 65536, 65536 and 18928; an empty one skips the loop. The
    // count advances by what was really written, not by what was offered.
    for (DWORD enviados = 0; enviados < total;) {
        const DWORD n = total - enviados < TROZO ? total - enviados : TROZO;
        DWORD escritos = 0;
        if (!WinHttpWriteData(pedido.h, p.cuerpo.data() + enviados, n, &escritos))
            return fallo(claseDe(GetLastError()), GetLastError());
        enviados += escritos;
        if (progreso && !progreso(enviados, total)) {
            RespuestaRed r;
            r.fallo = RespuestaRed::Fallo::Otro;
            r.motivo = "se canceló la transferencia";
            return r;
        }
    }
    if (!WinHttpReceiveResponse(pedido.h, nullptr))
        return fallo(claseDe(GetLastError()), GetLastError());

    RespuestaRed r;
    DWORD estado = 0, largo = sizeof estado;
    WinHttpQueryHeaders(pedido.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &estado, &largo, WINHTTP_NO_HEADER_INDEX);
    r.estado = static_cast<int>(estado);
    DWORD esperado = 0;
    // The query before this one wrote its result's size into largo, so it is set afresh.
    largo = sizeof esperado;
    // This fails when the answer names no length, as a chunked one does: progress is then told a
    // total of 0 and the check for a short body is skipped.
    const bool conLargo = WinHttpQueryHeaders(
        pedido.h, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
        WINHTTP_HEADER_NAME_BY_INDEX, &esperado, &largo, WINHTTP_NO_HEADER_INDEX);
    for (;;) {
        DWORD disponibles = 0;
        if (!WinHttpQueryDataAvailable(pedido.h, &disponibles))
            return fallo(claseDe(GetLastError()), GetLastError());
        // No bytes available, with the call successful, marks the end of the body.
        if (disponibles == 0) break;
        // Checked before the buffer grows: with maximo 100 and 90 held, 10 more pass and 11 are
        // refused.
        if (r.cuerpo.size() + disponibles > p.maximo) {
            RespuestaRed demasiado;
            demasiado.fallo = RespuestaRed::Fallo::Otro;
            demasiado.motivo = "la respuesta del servidor es demasiado larga";
            return demasiado;
        }
        const std::size_t antes = r.cuerpo.size();
        // Room is made for the whole block, then cut to what was read: with 100 held, 50 available
        // and 30 read, the size goes to 150 and back to 130.
        r.cuerpo.resize(antes + disponibles);
        DWORD leidos = 0;
        if (!WinHttpReadData(pedido.h, r.cuerpo.data() + antes, disponibles, &leidos))
            return fallo(claseDe(GetLastError()), GetLastError());
        r.cuerpo.resize(antes + leidos);
        if (progreso && !progreso(r.cuerpo.size(), conLargo ? esperado : 0)) {
            RespuestaRed cancelada;
            cancelada.fallo = RespuestaRed::Fallo::Otro;
            cancelada.motivo = "se canceló la transferencia";
            return cancelada;
        }
    }
    // WinHTTP ends a body cut short without an error of its own.
    if (conLargo && r.cuerpo.size() < esperado) {
        RespuestaRed cortada;
        cortada.fallo = RespuestaRed::Fallo::Cortada;
        cortada.motivo = "el servidor cortó la conexión antes de acabar";
        return cortada;
    }
    return r;
}
