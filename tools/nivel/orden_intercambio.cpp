// The exchange's three commands: a name chosen (its token kept for the player), a pack folder
// published with the runs that prove its levels, a link's pack fetched as the game fetches it.
#include "orden_intercambio.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "intercambio/credenciales.h"
#include "intercambio/descarga.h"
#include "intercambio/error.h"
#include "intercambio/publicacion.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/carpeta_paquete.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/repeticion.h"
#include "nucleo/resolutor.h"
#include "nucleo/ruta.h"
#include "plataforma/carpetas.h"
#include "plataforma/nombre_programa.h"

namespace {
// Three commands with one shape: results go to salida, messages to errores, and the exit code is 0
// when done, 1 when the work fails and 2 when an argument can't be used. For a given server,
// nombre has to come first: it registers the credential that publicar later reads back from the
// same configuration folder, while descargar needs none. Exchange failures arrive as
// ErrorIntercambio, and each command turns them into a message and a 1. The tables at the end
// carry these file-local functions out to the tool.
constexpr std::string_view OPCION_RESOLUTOR = "--ruta-del-resolutor";

// Writes only the prefix and hands the stream back, so the caller must finish the line with its
// own text and newline.
std::ostream& decir(std::ostream& errores, std::string_view orden) {
    return errores << nombrePrograma("nivel") << ' ' << orden << ": ";
}

// The reason for a bad address is printed here, so callers only have to return 2 on an empty
// result.
std::optional<Servidor> servidorDe(const std::string& texto, std::string_view orden,
                                   std::ostream& errores) {
    const LecturaServidor s = leerServidor(texto);
    if (!s.servidor) decir(errores, orden) << citado(texto) << ": " << s.motivo << "\n";
    return s.servidor;
}

// An empty file yields an empty vector, not nullopt, which is kept for a file that can't be
// opened. Binary mode stops line-ending translation from altering the run on Windows.
std::optional<std::vector<std::uint8_t>> bytesDe(const std::string& ruta, std::ostream& errores) {
    std::ifstream f(rutaDe(ruta), std::ios::binary);
    if (!f) {
        decir(errores, "publicar") << "no se puede abrir " << citado(ruta) << "\n";
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

int nombre(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    const auto s = servidorDe(args[0], "nombre", errores);
    if (!s) return 2;
    try {
        const Credencial c = registrarNombre(carpetaConfiguracionJugador(), *s, args[1]);
        salida << "nombre «" << c.nombre << "» registrado en " << textoServidor(*s)
               << "; su token está en " << archivoCredencial(carpetaConfiguracionJugador(), *s)
               << "\n";
        return 0;
    } catch (const ErrorIntercambio& e) {
        decir(errores, "nombre") << e.what() << "\n";
        return 1;
    }
}

// Each level of the folder with its proof: the run beside it (archivonivelK.rep), or the
// solver's route when asked.
int publicar(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    bool conResolutor = false;
    // The option counts only in third place, after folder and server; anything else there stops
    // the command before the server or the folder is looked at.
    if (args.size() > 2) {
        if (args[2] != OPCION_RESOLUTOR) {
            decir(errores, "publicar") << "opción desconocida " << citado(args[2]) << "\n";
            return 2;
        }
        conResolutor = true;
    }
    const auto s = servidorDe(args[1], "publicar", errores);
    if (!s) return 2;
    // Looked up before any level is read, so a player without a name doesn't wait for the solver
    // first.
    const std::optional<Credencial> c = leerCredencial(carpetaConfiguracionJugador(), *s);
    if (!c) {
        decir(errores, "publicar")
            << "aún no tienes nombre en " << textoServidor(*s) << ": elígelo con "
            << nombrePrograma("nivel") << " nombre " << textoServidor(*s) << " NOMBRE\n";
        return 1;
    }
    const NivelesDe niveles = nivelesDe(args[0], errores);
    if (!niveles.bien || !niveles.esPaquete) {
        if (niveles.bien)
            decir(errores, "publicar") << citado(args[0]) << " no es una carpeta de paquete\n";
        return 1;
    }
    // Everything is gathered before the exchange is called: one unreadable level or missing proof
    // returns 1 with nothing published.
    std::vector<NivelAPublicar> aPublicar;
    for (std::size_t k = 0; k < niveles.archivos.size(); ++k) {
        const std::string& archivo = niveles.archivos[k];
        const auto nivel = leerNivelBinario(archivo, errores);
        if (!nivel) return 1;
        NivelAPublicar n;
        // The level is encoded again from its parsed form, so these bytes, not the file's own, are
        // what gets published.
        n.nivel = codificar(*nivel);
        if (conResolutor) {
            const Solucion sol = resolverNivel(nivel->plataformas, nivel->bandera);
            if (sol.veredicto != Veredicto::Alcanzable) {
                decir(errores, "publicar")
                    << "el resolutor no encontró la bandera de " << citado(archivo) << "\n";
                return 1;
            }
            // The route becomes a run tied to level k + 1 (index 0 is level 1) and to the checksum
            // of the encoded bytes, so n.nivel must be filled before this.
            n.marca = codificarRepeticion(
                repeticionDeRuta(sol.entradas, static_cast<int>(k) + 1, sumaCrc32(n.nivel)));
        } else {
            // archivonivel3.dat looks for archivonivel3.rep in the same folder. Its bytes are
            // passed on as read, without being replayed here.
            const std::string rep = rutaDe(archivo).replace_extension(".rep").string();
            auto bytes = bytesDe(rep, errores);
            if (!bytes) {
                decir(errores, "publicar") << "cada nivel va con la repetición que llega a su "
                                              "bandera, junto a él, o con "
                                           << OPCION_RESOLUTOR << "\n";
                return 1;
            }
            n.marca = std::move(*bytes);
        }
        aPublicar.push_back(std::move(n));
    }
    std::string nombrePaquete = leerNombrePaquete(rutaDe(args[0]));
    if (nombrePaquete.empty())
        nombrePaquete = rutaDe(args[0]).lexically_normal().filename().string();
    // A trailing slash leaves filename() empty: "packs/uno/" gives "", and its parent path
    // "packs/uno" then gives "uno".
    if (nombrePaquete.empty())
        nombrePaquete = rutaDe(args[0]).lexically_normal().parent_path().filename().string();
    try {
        // Publishing a pack the server already holds is also a success: only the first words of
        // the output change.
        const PaquetePublicado p = publicarPaquete(*s, c->token, nombrePaquete, aPublicar);
        salida << (p.nuevo ? "paquete publicado: " : "el paquete ya estaba publicado: ") << p.hash
               << "\npágina: " << p.pagina << "\nenlace: " << p.enlace << "\n";
        return 0;
    } catch (const ErrorIntercambio& e) {
        decir(errores, "publicar") << e.what() << "\n";
        return 1;
    }
}

int descargar(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    const LecturaEnlace e = leerEnlace(args[0]);
    if (!e.enlace) {
        decir(errores, "descargar") << citado(args[0]) << ": " << e.motivo << "\n";
        return 2;
    }
    // A link can be well formed and still point to a run, so its kind is checked before anything
    // is fetched.
    if (e.enlace->tipo != TipoEnlace::Paquete) {
        decir(errores, "descargar")
            << "ese enlace es de una marca; descarga el paquete de su nivel\n";
        return 2;
    }
    try {
        // The folder is written only once the download has returned, so a failure leaves salida
        // empty for scripts that read it.
        salida << descargarPaquete(carpetaDatosJugador(), e.enlace->servidor, e.enlace->hash)
               << "\n";
        return 0;
    } catch (const ErrorIntercambio& error) {
        decir(errores, "descargar") << error.what() << "\n";
        return 1;
    }
}
} // namespace

// A const at namespace scope is local to its file by default; the extern declaration in the
// included header is what makes these tables visible elsewhere.
const OrdenNivel ORDEN_NOMBRE{
    "nombre", 2, nombre, "nombre SERVIDOR NOMBRE",
    "nombre     elige tu nombre en ese servidor de intercambio (HOST[:PUERTO]); el token que\n"
    "           da se guarda en tu carpeta de configuración, legible solo por ti\n"};
// The closing 1 leaves room for the optional third argument; publicar reads args[0] and args[1]
// unchecked, relying on the 2.
const OrdenNivel ORDEN_PUBLICAR{
    "publicar",
    2,
    publicar,
    "publicar CARPETA SERVIDOR [--ruta-del-resolutor]",
    "publicar   publica el paquete de CARPETA con la repetición que termina cada nivel\n"
    "           (archivonivelK.rep junto a archivonivelK.dat) o, con --ruta-del-resolutor,\n"
    "           con la ruta del resolutor; dice la página y el enlace del paquete\n",
    1};
const OrdenNivel ORDEN_DESCARGAR{
    "descargar", 1, descargar, "descargar ENLACE",
    "descargar  descarga el paquete de un enlace plataformas://HOST[:PUERTO]/paquete/HASH en tu\n"
    "           carpeta de datos, como lo hace el juego, y dice en qué carpeta queda\n"};
