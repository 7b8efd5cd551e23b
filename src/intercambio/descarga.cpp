// The download: summary, levels one after another into a folder of its own beside the final
// one, checked, then renamed into place in one step.
#include "intercambio/descarga.h"

#include <random>
#include <system_error>

#include "intercambio/credenciales.h"
#include "intercambio/error.h"
#include "intercambio/http.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/carpeta_paquete.h"
#include "nucleo/constantes.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/nombre_intercambio.h"
#include "nucleo/reemplazo.h"
#include "nucleo/repeticion.h"
#include "nucleo/ruta.h"
#include "nucleo/sha256.h"

namespace fs = std::filesystem;

namespace {
// Fetches packs and recorded runs from an exchange and accepts them only when their SHA-256
// matches. descargarPaquete builds a pack in a temporary folder and renames it into place;
// descargarMarcaParaCorrer fetches a run, then looks for its level among the packs on disk before
// asking the server for one and calling descargarPaquete. DescargaEnCurso runs either kind of job
// on a thread and shares progress and result under a mutex. The origin file marks a folder as a
// finished download, so it is written last.
constexpr const char* NO_SE_PUDO = "no se pudo descargar el paquete";

// Gives pack errors one common opening; being noreturn, it lets callers go on as if the failed
// condition cannot hold.
[[noreturn]] void fallar(const std::string& motivo) {
    throw ErrorIntercambio(std::string(NO_SE_PUDO) + ": " + motivo);
}

// Each file synced to the disk before the folder is renamed into place: a power cut never
// leaves a pack that looks whole with a level cut short.
void escribir(const fs::path& archivo, std::span<const std::uint8_t> bytes) {
    const std::span<const std::uint8_t> trozos[] = {bytes};
    try {
        reemplazarArchivo(archivo.string(), trozos, 0644);
    } catch (const ErrorReemplazo& e) {
        fallar("no se pudo escribir " + citado(archivo.string()) + " (" + e.what() + ")");
    }
}

void escribir(const fs::path& archivo, const std::string& texto) {
    escribir(archivo, std::span(reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()));
}

// Removed whatever happens, unless kept.
struct CarpetaTemporal {
    fs::path ruta;
    // Set only once the folder has been renamed, so any earlier return or exception cleans up.
    bool guardada = false;
    ~CarpetaTemporal() {
        std::error_code ignorado;
        if (guardada) return;
        fs::remove_all(ruta, ignorado);
        // The server's folder and the exchanges' one too, when nothing else is in them.
        fs::remove(ruta.parent_path(), ignorado);
        // fs::remove deletes a directory only when it is empty, so folders holding other packs
        // survive and the error is ignored.
        fs::remove(ruta.parent_path().parent_path(), ignorado);
    }
};

// Keeps two downloads of the same pack, even from two processes, from writing into the same
// temporary folder.
std::string sufijoAlAzar() {
    std::random_device azar;
    return std::to_string(azar()) + std::to_string(azar());
}
} // namespace

std::string carpetaPaqueteDescargado(const std::string& carpetaDatos, const Servidor& s,
                                     const std::string& hash) {
    return (rutaDe(carpetaDatos) / CARPETA_INTERCAMBIO / claveServidor(s) / hash).string();
}

// A file without a newline is read as one whole line, since substr then takes everything. A link
// of another type, such as one to a run, does not count as a pack's origin.
std::optional<Enlace> origenDePaquete(const std::string& carpeta) {
    const Lectura l = leerArchivoEntero((rutaDe(carpeta) / ARCHIVO_ORIGEN).string(), 512);
    if (l.fallo != Lectura::Fallo::Ninguno) return std::nullopt;
    std::string linea = l.bytes.substr(0, l.bytes.find('\n'));
    const LecturaEnlace e = leerEnlace(linea);
    if (!e.enlace || e.enlace->tipo != TipoEnlace::Paquete) return std::nullopt;
    return e.enlace;
}

// The order matters: the summary is checked against the hash before any folder is made, and each
// level is checked before it is written. An exception at any later point leaves the cleanup to
// CarpetaTemporal.
std::string descargarPaquete(const std::string& carpetaDatos, const Servidor& s,
                             const std::string& hash, const AlAvanzar& avance) {
    if (carpetaDatos.empty()) fallar("no hay carpeta de datos del jugador donde guardarlo");
    const fs::path destino = rutaDe(carpetaPaqueteDescargado(carpetaDatos, s, hash));
    std::error_code error;
    // The origin file, not just the folder, is the sign of a complete pack; finding it avoids the
    // network altogether.
    if (fs::exists(destino / ARCHIVO_ORIGEN, error)) return destino.string();

    AvanceDescarga a;
    // Each request reports through the same a, so the file number set before the call goes out
    // with its byte counts. Without a callback the transfer is never cancelled.
    auto pedir = [&](const std::string& camino, std::size_t maximo) {
        PeticionRed p = peticionA(s, camino);
        p.maximo = maximo;
        return transferirRed(p, [&](std::uint64_t hechos, std::uint64_t total) {
            a.bytes = hechos;
            a.total = total;
            return !avance || avance(a);
        });
    };

    a.archivo = 1;
    const RespuestaRed r = pedir("/api/v1/paquetes/" + hash, 1u << 20);
    if (r.bien() && r.estado == 404)
        fallar("el servidor " + textoServidor(s) + " no tiene ese paquete");
    const ValorJson resumen = jsonDeRespuesta(s, r, NO_SE_PUDO);
    const std::string nombre = resumen.textoDe("nombre");
    const std::string autor = resumen.textoDe("autor");
    const ValorJson* niveles = resumen.campo("niveles");
    // The upper bound also limits how many requests the loop below can make.
    if (niveles == nullptr || niveles->tipo != ValorJson::Tipo::Lista || niveles->lista.empty() ||
        niveles->lista.size() > NUM_NIVELES)
        fallar("el servidor no dio los niveles del paquete");
    // Kept in the server's order, because that order enters the pack's identity and numbers the
    // level files.
    std::vector<std::string> hashes;
    for (const ValorJson& n : niveles->lista) {
        const std::string h = n.textoDe("hash");
        if (!esHashHex(h)) fallar("el servidor no dio los niveles del paquete");
        hashes.push_back(h);
    }
    // The link names the pack by its author, name and levels: a list the server changed is not
    // the pack the link is of.
    if (sha256Hex(identidadPaquete(claveDeNombre(autor), nombre, hashes)) != hash)
        fallar("lo que mandó el servidor no es el paquete del enlace (su SHA-256 no cuadra)");

    fs::create_directories(destino.parent_path(), error);
    // Made beside the final folder so that the rename stays within one file system and needs no
    // copying.
    CarpetaTemporal temporal{destino.parent_path() / (hash + ".descarga-" + sufijoAlAzar())};
    // create_directory also returns false when the folder already exists, so a folder made by
    // someone else is never filled.
    if (!fs::create_directory(temporal.ruta, error))
        fallar("no se pudo crear " + citado(temporal.ruta.string()));
    // The summary counts as a file: a pack of 4 levels gives 5, with the summary as 1 and the
    // levels as 2 to 5.
    a.archivos = static_cast<int>(hashes.size()) + 1;
    for (std::size_t k = 0; k < hashes.size(); ++k) {
        a.archivo = static_cast<int>(k) + 2;
        const std::string numero = std::to_string(k + 1);
        const RespuestaRed rn = pedir("/api/v1/niveles/" + hashes[k], 1u << 20);
        const std::vector<std::uint8_t> bytes =
            bytesDeRespuesta(s, rn, "no se pudo descargar el nivel " + numero + " del paquete");
        if (sha256Hex(bytes) != hashes[k])
            fallar("el nivel " + numero +
                   " que mandó el servidor no es el del paquete (su SHA-256 no cuadra)");
        // A matching hash proves these are the bytes the pack names, not that the game can load
        // them.
        if (!loCargaElJuego(decodificarNivel(bytes)))
            fallar("el nivel " + numero + " no es un nivel que el juego pueda cargar");
        escribir(temporal.ruta / nombreNivelPaquete(static_cast<int>(k)), bytes);
    }
    if (!nombre.empty()) escribir(temporal.ruta / ARCHIVO_NOMBRE_PAQUETE, nombre + "\n");
    escribir(temporal.ruta / ARCHIVO_ORIGEN, textoEnlace({s, TipoEnlace::Paquete, hash}) + "\n");
    // The error code form is used so that a destination already filled by another download can be
    // told from a real failure.
    fs::rename(temporal.ruta, destino, error);
    if (error) {
        // Another download of the same pack got there first: that one is kept.
        if (fs::exists(destino / ARCHIVO_ORIGEN)) return destino.string();
        fallar("no se pudo guardar en " + citado(destino.string()) + " (" + error.message() + ")");
    }
    // The pack now lives under its final name, so the destructor has nothing left to remove.
    temporal.guardada = true;
    return destino.string();
}

// The hash is worked out over the whole body, so a cut or altered run is refused before anyone
// decodes it.
std::vector<std::uint8_t> descargarMarca(const Servidor& s, const std::string& hash) {
    const std::string que = "no se pudo descargar la marca";
    PeticionRed p = peticionA(s, "/api/v1/marcas/" + hash);
    p.maximo = 32u << 20;
    const RespuestaRed r = transferirRed(p);
    if (r.bien() && r.estado == 404)
        throw ErrorIntercambio(que + ": el servidor " + textoServidor(s) + " no tiene esa marca");
    std::vector<std::uint8_t> bytes = bytesDeRespuesta(s, r, que);
    if (sha256Hex(bytes) != hash)
        throw ErrorIntercambio(que +
                               ": lo que mandó el servidor no es esa marca (su SHA-256 no cuadra)");
    return bytes;
}

// Tries the packs on disk first and the server's list second, so a run whose level is already here
// needs only its own download.
MarcaParaCorrer descargarMarcaParaCorrer(const std::string& carpetaDatos, const Servidor& s,
                                         const std::string& hash, const AlAvanzar& avance) {
    const std::string que = "no se pudo descargar la marca";
    MarcaParaCorrer m;
    m.marca = descargarMarca(s, hash);
    Repeticion r;
    try {
        r = decodificarRepeticion(m.marca, hash);
    } catch (const ErrorRepeticion&) {
        throw ErrorIntercambio(que + ": el servidor mandó algo que no es una repetición");
    }
    m.nivel = r.nivel;
    // A pack already here with that very level file.
    std::error_code error;
    const fs::path suyos = rutaDe(carpetaDatos) / CARPETA_INTERCAMBIO / claveServidor(s);
    for (const auto& entrada : fs::directory_iterator(suyos, error)) {
        const std::string carpeta = entrada.path().string();
        if (!origenDePaquete(carpeta)) continue;
        // The run counts levels from 1 and the file names are asked for from 0, so level 2 looks
        // up index 1.
        const fs::path nivel = entrada.path() / nombreNivelPaquete(r.nivel - 1);
        try {
            // An ErrorRepeticion from the sum only rules out this folder; the search moves on to
            // the next.
            if (fs::exists(nivel, error) && sumaArchivo(nivel.string()) == r.sumaNivel) {
                m.carpeta = carpeta;
                return m;
            }
        } catch (const ErrorRepeticion&) {
        }
    }
    // The server says which packs hold the run's level, newest first: the first that has it in
    // the run's place. A server without that route answers 404: the pack is not found there.
    const std::string sinPaquete =
        que + ": el servidor " + textoServidor(s) + " no tiene el paquete de esa marca";
    const RespuestaRed rp = transferirRed(peticionA(s, "/api/v1/marcas/" + hash + "/paquetes"));
    if (rp.bien() && rp.estado == 404) throw ErrorIntercambio(sinPaquete);
    const ValorJson donde = jsonDeRespuesta(s, rp, que);
    const std::string nivel = donde.textoDe("nivel");
    const ValorJson* paquetes = donde.campo("paquetes");
    if (esHashHex(nivel) && paquetes != nullptr)
        for (const ValorJson& p : paquetes->lista) {
            const std::string& paquete = p.texto;
            if (!esHashHex(paquete)) continue;
            const ValorJson resumen =
                jsonDeRespuesta(s, transferirRed(peticionA(s, "/api/v1/paquetes/" + paquete)), que);
            const ValorJson* niveles = resumen.campo("niveles");
            // The size is tested before indexing: a run of level 3 skips a pack of two levels, and
            // otherwise entry 2 must have the same hash.
            if (niveles == nullptr || niveles->lista.size() < std::size_t(r.nivel) ||
                niveles->lista[r.nivel - 1].textoDe("hash") != nivel)
                continue;
            m.carpeta = descargarPaquete(carpetaDatos, s, paquete, avance);
            return m;
        }
    throw ErrorIntercambio(sinPaquete);
}

// The job runs on the thread and its exceptions end there as text, since one leaving a thread
// would end the program.
DescargaEnCurso::DescargaEnCurso(Trabajo trabajo) {
    try {
        hilo = std::thread([this, trabajo = std::move(trabajo)] {
            MarcaParaCorrer hecho;
            std::string error;
            try {
                hecho = trabajo([this](const AvanceDescarga& a) {
                    std::lock_guard bloqueo(cerrojo);
                    actual.avance = a;
                    // Cancelling is noticed only here, the next time the job reports progress.
                    return !cancelada.load();
                });
            } catch (const std::exception& e) {
                error = e.what();
            }
            // One lock covers all three fields, so estado() never shows a finished job without its
            // result or message.
            std::lock_guard bloqueo(cerrojo);
            actual.terminada = true;
            actual.hecho = std::move(hecho);
            actual.error = error;
        });
    } catch (const std::system_error&) {
        // No threads here (the browser's build): no download either.
        actual.terminada = true;
        actual.error = "no se pudo descargar el paquete: esta versión del juego no tiene red";
    }
}

DescargaEnCurso::~DescargaEnCurso() {
    // Must come before the join, or the wait would last as long as the whole download.
    cancelada = true;
    if (hilo.joinable()) hilo.join();
}

// Returns a copy, so the caller can read it without the lock while the thread goes on writing.
DescargaEnCurso::Estado DescargaEnCurso::estado() const {
    std::lock_guard bloqueo(cerrojo);
    return actual;
}
