// The link's grammar read by hand, piece by piece: scheme, host, port, kind and hash; anything
// else (a user, a query, a fragment, a longer path) makes it no link.
#include "nucleo/enlace.h"

#include "nucleo/sha256.h"

namespace {
// Changes ASCII capitals only, whatever the locale; bytes of UTF-8 characters pass unchanged.
char minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only `t` is lowered, so `prefijo` must already be in lower case or it can never match.
bool empiezaSinCaso(std::string_view t, std::string_view prefijo) {
    if (t.size() < prefijo.size()) return false;
    for (std::size_t i = 0; i < prefijo.size(); ++i)
        if (minuscula(t[i]) != prefijo[i]) return false;
    return true;
}

// A DNS name (letters, digits, '-' inside labels of at most 63, '.' between them) or an IPv4
// address, which is one too; at most 253 characters.
bool esNombre(std::string_view h) {
    if (h.empty() || h.size() > 253) return false;
    // The length of the label so far. Zero means a label is just starting, where neither '.' nor
    // '-' may stand, so "a..b" and "-a" are refused.
    std::size_t etiqueta = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const char c = h[i];
        if (c == '.') {
            if (etiqueta == 0 || h[i - 1] == '-') return false;
            etiqueta = 0;
            continue;
        }
        // Capitals are not accepted here; servidorDe lowers the host first.
        const bool letra = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letra && !(c == '-' && etiqueta > 0)) return false;
        if (++etiqueta > 63) return false;
    }
    // The loop checks a label's end only when it meets a dot, so the last label is checked here.
    return h.back() != '.' && h.back() != '-';
}

// An IPv6 address between brackets: hex digits, ':' and '.', at least two ':'.
bool esIpv6(std::string_view h) {
    // The shortest form accepted is "[::]", four characters with its brackets.
    if (h.size() < 4 || h.size() > 47 || h.front() != '[' || h.back() != ']') return false;
    int dosPuntos = 0;
    for (char c : h.substr(1, h.size() - 2)) {
        if (c == ':')
            ++dosPuntos;
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '.'))
            return false;
    }
    return dosPuntos >= 2;
}

// HOST[:PORT] up to the end of `t`.
LecturaServidor servidorDe(std::string_view t) {
    std::string host;
    for (char c : t)
        host += minuscula(c);
    int puerto = 0;
    // An IPv6 address has colons of its own, so the port is looked for only after the ']'. In
    // "[::1]:8080" the bracket is at 4 and the port's colon at 5.
    const std::size_t finHost = host.starts_with('[') ? host.find(']') : host.find(':');
    if (finHost != std::string::npos) {
        const std::size_t dosPuntos = host.starts_with('[') ? finHost + 1 : finHost;
        if (dosPuntos < host.size()) {
            if (host[dosPuntos] != ':') return {{}, "tras la dirección entre corchetes va :PUERTO"};
            const std::string_view numero = std::string_view(host).substr(dosPuntos + 1);
            // Five digits at most keep the sum below 100000, so the int cannot overflow before the
            // range is checked.
            if (numero.empty() || numero.size() > 5) return {{}, "el puerto va de 1 a 65535"};
            for (char c : numero) {
                if (c < '0' || c > '9') return {{}, "el puerto va de 1 a 65535"};
                puerto = puerto * 10 + (c - '0');
            }
            // A written port 0 is refused because 0 in Servidor means that no port was given.
            if (puerto < 1 || puerto > 65535) return {{}, "el puerto va de 1 a 65535"};
            // `numero` is a view into `host`, so the cut must come after its last use.
            host.resize(dosPuntos);
        }
    }
    if (host.empty()) return {{}, "falta el servidor"};
    if (!(host.starts_with('[') ? esIpv6(host) : esNombre(host)))
        return {{}, "«" + host + "» no es un nombre de servidor"};
    return {Servidor{host, puerto}, ""};
}
} // namespace

LecturaServidor leerServidor(std::string_view texto) {
    // The scheme is accepted and forgotten: direccionBase later chooses http or https from the
    // host alone.
    for (std::string_view esquema : {"https://", "http://", "plataformas://"})
        if (empiezaSinCaso(texto, esquema)) {
            texto.remove_prefix(esquema.size());
            break;
        }
    // One final slash is forgiven; a second one stays and is refused just below.
    if (texto.ends_with('/')) texto.remove_suffix(1);
    if (texto.find_first_of("/?#@ ") != std::string_view::npos)
        return {{}, "un servidor se da como HOST o HOST:PUERTO"};
    return servidorDe(texto);
}

LecturaEnlace leerEnlace(std::string_view texto) {
    if (!empiezaSinCaso(texto, ESQUEMA_ENLACE))
        return {{}, "un enlace empieza por " + std::string(ESQUEMA_ENLACE)};
    texto.remove_prefix(ESQUEMA_ENLACE.size());
    if (texto.ends_with('/')) texto.remove_suffix(1);
    const std::size_t barra = texto.find('/');
    if (barra == std::string_view::npos)
        return {{}, "al enlace le falta /paquete/HASH o /marca/HASH"};
    const std::string_view autoridad = texto.substr(0, barra);
    if (autoridad.find_first_of("?#@ ") != std::string_view::npos)
        return {{}, "el servidor del enlace se da como HOST o HOST:PUERTO"};
    LecturaServidor servidor = servidorDe(autoridad);
    if (!servidor.servidor) return {{}, servidor.motivo};
    std::string_view camino = texto.substr(barra + 1);
    const std::size_t otra = camino.find('/');
    if (otra == std::string_view::npos)
        return {{}, "al enlace le falta /paquete/HASH o /marca/HASH"};
    // Unlike the scheme, the host and the hash, this word must be in lower case.
    const std::string_view clase = camino.substr(0, otra);
    Enlace e;
    e.servidor = *servidor.servidor;
    if (clase == "paquete")
        e.tipo = TipoEnlace::Paquete;
    else if (clase == "marca")
        e.tipo = TipoEnlace::Marca;
    else
        return {{}, "un enlace lleva /paquete/HASH o /marca/HASH"};
    // All that follows the second slash is taken as the hash, so a longer path fails the hash
    // check. Lowering it gives each hash a single spelling.
    for (char c : camino.substr(otra + 1))
        e.hash += minuscula(c);
    if (!esHashHex(e.hash)) return {{}, "el HASH del enlace son 64 cifras hexadecimales"};
    return {e, ""};
}

// Expects the host as servidorDe leaves it, in lower case and with the brackets of an IPv6
// address.
bool esServidorLocal(const Servidor& s) {
    if (s.host == "localhost" || s.host == "[::1]") return true;
    if (!s.host.starts_with("127.")) return false;
    // 127.a.b.c, each a number up to 255.
    int partes = 0, valor = -1;
    for (char c : std::string_view(s.host).substr(4)) {
        if (c == '.') {
            if (valor < 0) return false;
            ++partes;
            valor = -1;
        } else if (c >= '0' && c <= '9') {
            valor = (valor < 0 ? 0 : valor * 10) + (c - '0');
            if (valor > 255) return false;
        } else {
            return false;
        }
    }
    return valor >= 0 && partes == 2;
}

// Plain http is used only towards this same machine; any other host gets https.
std::string direccionBase(const Servidor& s) {
    return (esServidorLocal(s) ? "http://" : "https://") + textoServidor(s);
}

std::string textoServidor(const Servidor& s) {
    return s.puerto == 0 ? s.host : s.host + ":" + std::to_string(s.puerto);
}

// Gives a key without colons or brackets: "[::1]" with port 8080 becomes "--1_8080". No host that
// servidorDe accepts contains '_', so the port cannot be confused with part of the name.
std::string claveServidor(const Servidor& s) {
    std::string clave;
    for (char c : s.host) {
        if (c == '[' || c == ']') continue;
        clave += c == ':' ? '-' : c;
    }
    if (s.puerto != 0) clave += "_" + std::to_string(s.puerto);
    return clave;
}

// Writes the form leerEnlace reads back, leaving the port out when it is 0.
std::string textoEnlace(const Enlace& e) {
    return std::string(ESQUEMA_ENLACE) + textoServidor(e.servidor) +
           (e.tipo == TipoEnlace::Paquete ? "/paquete/" : "/marca/") + e.hash;
}
