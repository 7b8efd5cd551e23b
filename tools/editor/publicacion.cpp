// The editor's publish: the pack's levels and their runs gathered on the editor's thread, the
// name's registration and the publishing request on a thread of their own.
#include "publicacion.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "editor.h"
#include "intercambio/credenciales.h"
#include "intercambio/error.h"
#include "intercambio/publicacion.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/enlace.h"
#include "nucleo/formato_nivel.h"
#include "nucleo/reemplazo.h"
#include "nucleo/ruta.h"
#include "paquete.h"
#include "plataforma/carpetas.h"

// Publishes a pack without stopping the editor's frames. empezarPublicacion checks that everything
// is ready and either sends at once or opens the name field, whose closing in
// terminarNombreJugador resumes the send. enviar reads the levels and their runs from the editor
// and hands copies to an EnvioPaquete, whose thread does the network work. seguirPublicacion polls
// that object through leer and drops it once the outcome has been shown. The thread and the editor
// share just the outcome, guarded by cerrojo, and two atomics for progress and cancelling.
class EnvioPaquete {
  public:
    EnvioPaquete(Servidor s, std::string nombreJugador, std::string nombrePaquete,
                 std::vector<NivelAPublicar> niveles)
        : servidor(std::move(s)) {
        try {
            // The lambda owns its strings and levels but reaches the members through this, so the
            // object must stay at one address and outlive the thread.
            hilo = std::thread([this, nombreJugador = std::move(nombreJugador),
                                nombrePaquete = std::move(nombrePaquete),
                                niveles = std::move(niveles)] {
                std::string texto;
                bool bien = false;
                try {
                    const std::string config = carpetaConfiguracionJugador();
                    std::optional<Credencial> c = leerCredencial(config, servidor);
                    // Registration happens only when no credential is stored for this server, so
                    // nombreJugador goes unused otherwise.
                    if (!c) c = registrarNombre(config, servidor, nombreJugador);
                    const PaquetePublicado p =
                        publicarPaquete(servidor, c->token, nombrePaquete, niveles,
                                        [this](std::uint64_t hechos, std::uint64_t total) {
                                            // The check avoids dividing by zero; while the total
                                            // is 0 the last percentage stays. 512 of 2048 bytes
                                            // gives 51200 / 2048 = 25.
                                            if (total > 0)
                                                porCiento = static_cast<int>(hechos * 100 / total);
                                            return !cancelado.load();
                                        });
                    texto = std::string(p.nuevo ? "Publicado" : "Ya estaba publicado") + " en " +
                            textoServidor(servidor) + ": " + p.pagina;
                    bien = true;
                } catch (const ErrorIntercambio& e) {
                    texto = "No se pudo publicar: " + std::string(e.what());
                }
                // Taken only after the network work, so leer never waits on the server; the three
                // fields change together, so a finished send always comes with its text.
                std::lock_guard bloqueo(cerrojo);
                resultado = texto;
                acertado = bien;
                terminado = true;
            });
        } catch (const std::system_error&) {
            // No thread started, so no lock is needed, and leer reports this failure like any
            // other outcome.
            resultado = "No se pudo publicar: no hay hilos para la red";
            terminado = true;
        }
    }
    // Cancelling comes before joining, or closing the editor would wait with the callback still
    // answering true. A thread that never started is not joinable.
    ~EnvioPaquete() {
        cancelado = true;
        if (hilo.joinable()) hilo.join();
    }
    EnvioPaquete(const EnvioPaquete&) = delete;
    EnvioPaquete& operator=(const EnvioPaquete&) = delete;

    // The message while it runs, then its outcome; `error` for a failure.
    bool leer(std::string& mensaje, bool& error) const {
        std::lock_guard bloqueo(cerrojo);
        if (!terminado) {
            mensaje = "Publicando en " + textoServidor(servidor) + ": " +
                      std::to_string(porCiento.load()) + " %";
            error = false;
            return false;
        }
        mensaje = resultado;
        error = !acertado;
        return true;
    }

  private:
    Servidor servidor;
    mutable std::mutex cerrojo;
    std::string resultado;
    bool acertado = false, terminado = false;
    std::atomic<int> porCiento{0};
    std::atomic<bool> cancelado{false};
    std::thread hilo;
};

namespace {
constexpr const char* ARCHIVO_SERVIDOR = "servidor.txt"; // in intercambio/ of the configuration

std::string archivoServidor() {
    const std::string config = carpetaConfiguracionJugador();
    if (config.empty()) return "";
    return (rutaDe(config) / CARPETA_INTERCAMBIO / ARCHIVO_SERVIDOR).string();
}

void decir(Editor& editor, const std::string& mensaje, bool error) {
    editor.mensaje = mensaje;
    editor.mensajeError = error;
    std::cout << mensaje << std::endl; // for whoever started the editor from a terminal
}

std::optional<Servidor> servidorElegido(const Editor& editor) {
    // Parsed anew from the text at each call. enviar dereferences the result unchecked, relying on
    // empezarPublicacion having accepted the same text.
    return leerServidor(editor.publicacion.servidor).servidor;
}

// The pack's levels as they are on disk, each with its finishing run on those very bytes; the
// first level without one is said.
bool reunirNiveles(Editor& editor, std::vector<NivelAPublicar>& niveles) {
    for (int k = 0; k < editor.nivelesPaquete; ++k) {
        const Lectura l = leerArchivoEntero(rutaNivel(editor.paquete, k), 1u << 20);
        const auto t = editor.publicacion.terminadas.find(k);
        const std::vector<std::uint8_t> bytes(l.bytes.begin(), l.bytes.end());
        // The run counts only if the level it finished has exactly the bytes now on disk, so any
        // saved change calls for a new run. The end() test must precede the use of t.
        if (l.fallo != Lectura::Fallo::Ninguno || t == editor.publicacion.terminadas.end() ||
            t->second.nivel != bytes) {
            decir(editor,
                  "El nivel " + std::to_string(k + 1) +
                      " no se ha terminado en la prueba (F5) desde su último cambio: "
                      "termínalo antes de publicar",
                  true);
            return false;
        }
        // A copy is stamped, leaving the stored run as recorded; k counts from 0 but the run's
        // level from 1.
        Repeticion r = t->second.recorrido;
        r.nivel = k + 1;
        r.sumaNivel = sumaCrc32(bytes);
        niveles.push_back({bytes, codificarRepeticion(r)});
    }
    return true;
}

void enviar(Editor& editor, const std::string& nombreJugador) {
    std::vector<NivelAPublicar> niveles;
    if (!reunirNiveles(editor, niveles)) return;
    std::string nombre = editor.nombrePaquete;
    if (nombre.empty()) nombre = rutaDe(editor.paquete).lexically_normal().filename().string();
    // A path ending in a slash has an empty filename: "packs/uno/" gives nothing above, and its
    // parent "packs/uno" then gives "uno".
    if (nombre.empty())
        nombre = rutaDe(editor.paquete).lexically_normal().parent_path().filename().string();
    editor.publicacion.envio =
        std::make_shared<EnvioPaquete>(*servidorElegido(editor), nombreJugador, nombre, niveles);
    // Shows the first progress message now instead of at the next frame.
    seguirPublicacion(editor);
}
} // namespace

void elegirServidor(Editor& editor, const std::string& dado) {
    const std::string archivo = archivoServidor();
    if (dado.empty()) {
        if (archivo.empty()) return;
        const Lectura l = leerArchivoEntero(archivo, 512);
        // Without a newline find returns npos, and substr then takes the whole text.
        if (l.fallo == Lectura::Fallo::Ninguno)
            editor.publicacion.servidor = l.bytes.substr(0, l.bytes.find('\n'));
        return;
    }
    // Set before the file is written, so the choice holds for this session even if it cannot be
    // remembered.
    editor.publicacion.servidor = dado;
    if (archivo.empty()) return;
    std::error_code ignorado;
    std::filesystem::create_directories(rutaDe(archivo).parent_path(), ignorado);
    const std::string linea = dado + "\n";
    const std::span<const std::uint8_t> trozos[] = {
        {reinterpret_cast<const std::uint8_t*>(linea.data()), linea.size()}};
    try {
        reemplazarArchivo(archivo, trozos, 0644);
    } catch (const ErrorReemplazo& e) {
        std::cerr << "no se pudo recordar el servidor: " << e.what() << "\n";
    }
}

void guardarTerminada(Editor& editor) {
    // Replaces any earlier run of the same level. The plan is stored encoded as it stands, so a
    // run on unsaved changes becomes valid once that same plan is saved.
    editor.publicacion.terminadas[editor.nivelPaquete] = {codificar(editor.plano),
                                                          editor.juego->tiempos.carrera.recorrido};
}

bool empezarPublicacion(Editor& editor) {
    PublicacionEditor& p = editor.publicacion;
    std::string enCurso;
    bool error = false;
    // A send that has finished but not yet been collected does not block a new one.
    if (p.envio && !p.envio->leer(enCurso, error)) return false; // one at a time
    if (editor.paquete.empty()) {
        decir(editor, "Solo se publica un paquete: abre su carpeta en el editor", true);
        return false;
    }
    if (p.servidor.empty()) {
        decir(editor, "¿En qué servidor? Arranca el editor una vez con --servidor HOST[:PUERTO]",
              true);
        return false;
    }
    const LecturaServidor s = leerServidor(p.servidor);
    if (!s.servidor) {
        decir(editor, "Servidor «" + p.servidor + "»: " + s.motivo, true);
        return false;
    }
    if (sinGuardar(editor)) {
        decir(editor, "Guarda el nivel antes de publicar (Ctrl+S)", true);
        return false;
    }
    // Gathered here only as a check, before a name is asked for; enviar reads the files again,
    // since time may pass while the name is typed.
    std::vector<NivelAPublicar> niveles;
    if (!reunirNiveles(editor, niveles)) return false;
    if (!leerCredencial(carpetaConfiguracionJugador(), *s.servidor)) {
        // The first time there: the author's name, typed in the name field.
        p.nombrandoJugador = true;
        // The field is shared with the pack's name; nombrandoJugador marks whose name is being
        // typed.
        editor.nombrando = true;
        editor.nombreEscrito.clear();
        decir(editor,
              "Elige tu nombre en " + textoServidor(*s.servidor) + " y pulsa Intro para publicar",
              false);
        return true;
    }
    // A credential exists, so no name is needed.
    enviar(editor, "");
    return true;
}

void terminarNombreJugador(Editor& editor, bool guardar) {
    editor.nombrando = false;
    editor.publicacion.nombrandoJugador = false;
    // An empty name counts as giving up, the same as closing the field without accepting.
    if (!guardar || editor.nombreEscrito.empty()) {
        decir(editor, "Sin nombre no se publica", true);
        return;
    }
    enviar(editor, editor.nombreEscrito);
}

void seguirPublicacion(Editor& editor) {
    const auto& envio = editor.publicacion.envio;
    if (!envio) return;
    std::string mensaje;
    bool error = false;
    const bool terminado = envio->leer(mensaje, error);
    if (terminado) {
        // The join in the destructor is brief, as the thread has already set its outcome; mensaje
        // is a local copy and survives the reset.
        editor.publicacion.envio.reset();
        decir(editor, mensaje, error);
        return;
    }
    // Set directly, not through decir, which would print a line to the terminal every frame.
    editor.mensaje = mensaje;
    editor.mensajeError = false;
}
