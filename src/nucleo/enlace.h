// The exchange's links and server names: plataformas://HOST[:PORT]/paquete/HASH names a pack,
// plataformas://HOST[:PORT]/marca/HASH a run on a record table. A link carries its server, so any
// community can run its own; the game reaches it by HTTPS, or by plain HTTP on this machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view ESQUEMA_ENLACE = "plataformas://";

struct Servidor {
    std::string host; // a name or an IPv4 address as written (lowercase), an IPv6 one in brackets
    int puerto = 0;   // 0: the scheme's own (443, or 80 on this machine)
    bool operator==(const Servidor&) const = default;
};

enum class TipoEnlace { Paquete, Marca };

struct Enlace {
    Servidor servidor;
    TipoEnlace tipo = TipoEnlace::Paquete;
    std::string hash; // 64 lowercase hex digits
    bool operator==(const Enlace&) const = default;
};

// What a text that is not a link or a server name fails on, in the player's words.
struct LecturaEnlace {
    std::optional<Enlace> enlace;
    std::string motivo;
};
struct LecturaServidor {
    std::optional<Servidor> servidor;
    std::string motivo;
};

// plataformas://HOST[:PORT]/paquete/HASH or /marca/HASH, with one optional '/' at the end; the
// host and the hash are taken in either case and kept in lowercase.
LecturaEnlace leerEnlace(std::string_view texto);
// HOST[:PORT], or that after http://, https:// or plataformas://, with one optional '/' at the end.
LecturaServidor leerServidor(std::string_view texto);

// 127.0.0.1 (and the rest of 127.0.0.0/8), [::1] and localhost: reached by plain HTTP.
bool esServidorLocal(const Servidor& s);
// Where its HTTP interface starts: "http://127.0.0.1:8090", "https://intercambio.example".
std::string direccionBase(const Servidor& s);
// HOST[:PORT] as the player names it.
std::string textoServidor(const Servidor& s);
// A name for its files that every file system takes: letters, digits, '.', '-' and '_'.
std::string claveServidor(const Servidor& s);
// The link back as text.
std::string textoEnlace(const Enlace& e);
