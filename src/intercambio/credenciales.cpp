// The player's names and tokens, one small file per exchange, written by the safe replace.
#include "intercambio/credenciales.h"

#include <filesystem>

#include "intercambio/error.h"
#include "intercambio/http.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/reemplazo.h"
#include "nucleo/ruta.h"
#include "nucleo/sha256.h"

namespace fs = std::filesystem;

// Stores and reads one name and token per exchange, in a file named after the server's key.
// registrarNombre asks the server for a name and hands the answer to guardarCredencial;
// leerCredencial later reads that file back. Both find it through this path, so a change here
// makes names already saved unreachable.
std::string archivoCredencial(const std::string& carpeta, const Servidor& s) {
    return (rutaDe(carpeta) / CARPETA_INTERCAMBIO / (claveServidor(s) + ".txt")).string();
}

// The first newline splits name from token, and one final newline is dropped. For "Ana", fin is 3
// and the token's 65 characters become 64. An empty name or a token of another form counts as no
// credential.
std::optional<Credencial> leerCredencial(const std::string& carpeta, const Servidor& s) {
    if (carpeta.empty()) return std::nullopt;
    const Lectura l = leerArchivoEntero(archivoCredencial(carpeta, s), 4096);
    if (l.fallo != Lectura::Fallo::Ninguno || l.bytes.size() > 4096) return std::nullopt;
    const std::size_t fin = l.bytes.find('\n');
    if (fin == std::string::npos) return std::nullopt;
    Credencial c{l.bytes.substr(0, fin), l.bytes.substr(fin + 1)};
    if (c.token.ends_with('\n')) c.token.pop_back();
    if (c.nombre.empty() || !esHashHex(c.token)) return std::nullopt;
    return c;
}

void guardarCredencial(const std::string& carpeta, const Servidor& s, const Credencial& c) {
    if (carpeta.empty())
        throw ErrorIntercambio(
            "no hay carpeta de configuración del jugador donde guardar el token");
    const std::string archivo = archivoCredencial(carpeta, s);
    const fs::path suya = rutaDe(archivo).parent_path();
    std::error_code error;
    fs::create_directories(suya, error);
    // Set on each save, so a folder that already existed with wider permissions is narrowed too.
    fs::permissions(suya, fs::perms::owner_all, error);
    const std::string texto = c.nombre + "\n" + c.token + "\n";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size());
    const std::span<const std::uint8_t> trozos[] = {bytes};
    try {
        reemplazarArchivo(archivo, trozos, 0600);
    } catch (const ErrorReemplazo& e) {
        throw ErrorIntercambio("no se pudo guardar el token en " + citado(archivo) + ": " +
                               e.what());
    }
}

Credencial registrarNombre(const std::string& carpeta, const Servidor& s,
                           const std::string& nombre) {
    PeticionRed p = peticionA(s, "/api/v1/jugadores");
    p.metodo = "POST";
    p.tipo = "application/json";
    const std::string cuerpo = "{\"nombre\": " + textoJson(nombre) + "}";
    p.cuerpo.assign(cuerpo.begin(), cuerpo.end());
    const ValorJson r = jsonDeRespuesta(s, transferirRed(p), "no se pudo registrar el nombre");
    // The name kept is the one in the server's answer, not the one asked for.
    Credencial c{r.textoDe("nombre"), r.textoDe("token")};
    // Checked before saving, because leerCredencial would reject such a file anyway.
    if (c.nombre.empty() || !esHashHex(c.token))
        throw ErrorIntercambio("no se pudo registrar el nombre: el servidor no dio un token");
    guardarCredencial(carpeta, s, c);
    return c;
}
