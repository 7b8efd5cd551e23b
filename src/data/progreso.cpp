// The level-progress file: four little-endian int32, 1 for an open level and -1 for a locked one.
// Read once at start-up; written whenever the locks change and on the way out, never left
// half-written. A player's pack keeps its own file in the player's folder.
#include "data/progreso.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "nucleo/disco.h"
#include "nucleo/reemplazo.h"

#include "nucleo/errores.h"
#include "base/juego.h"
#include "nucleo/ruta.h"

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

namespace {
constexpr int MAX_ENLACES = 40; // as the system's own limit on a chain of links
constexpr const char* ERROR_PROGRESO = "Error al abrir archivo niveles\n\n";
constexpr const char* GUARDAR = "No se puede guardar";
constexpr std::int32_t ABIERTO = 1;
constexpr std::int32_t CERRADO = -1;

// The game's message, then the progress file by its full path and the reason.
[[noreturn]] void falloProgreso(const char* accion, const std::string& ruta, int error) {
    throw ErrorFatal(ERROR_PROGRESO + lineaArchivo(accion, ruta, error));
}

// The file a path ends at: a symbolic link is followed, so the link stays and its target gets
// the new bytes. The target may be missing; a loop ends at a link that the open then refuses.
std::string destinoDe(const char* ruta) {
    std::string actual = ruta;
    std::string siguiente;
    for (int saltos = 0; saltos < MAX_ENLACES && disco().leerEnlace(actual.c_str(), siguiente);
         ++saltos)
        actual = siguiente.front() == '/' ? siguiente : carpetaDe(actual) + "/" + siguiente;
    return actual;
}

// Closes a descriptor on every way out unless it is handed on.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) disco().cerrar(fd);
    }
    int soltar() { return std::exchange(fd, -1); }

  private:
    int fd;
};

// The sixteen bytes, one value a write.
std::array<std::span<const std::uint8_t>, NUM_NIVELES>
trozosDe(const std::int32_t (&valores)[NUM_NIVELES]) {
    std::array<std::span<const std::uint8_t>, NUM_NIVELES> trozos;
    for (int k = 0; k < NUM_NIVELES; ++k)
        trozos[k] = {reinterpret_cast<const std::uint8_t*>(&valores[k]), sizeof valores[k]};
    return trozos;
}

// The locks as a fresh start has them: only the first level open.
void abrirSoloElPrimero(Juego& juego) {
    for (int k = 0; k < NUM_NIVELES; ++k)
        juego.progreso.abiertos[k] = k == 0;
}
} // namespace

void leerProgreso(Juego& juego) {
    const Paquete& paquete = juego.paquete;
    std::error_code error;
    if (paquete.propio && !std::filesystem::exists(rutaDe(paquete.progreso), error) && !error) {
        // A pack played for the first time: its first level open, no file until a change.
        for (int k = 0; k < NUM_BOTONES_NIVEL; ++k)
            juego.menus.botonesNivel[k] = BOTONES_NIVEL[k];
        abrirSoloElPrimero(juego);
        return;
    }
    juego.progreso.archivoProgreso.open(paquete.progreso, std::ios::in | std::ios::binary);
    if (juego.progreso.archivoProgreso.fail())
        falloProgreso("No se puede leer", paquete.progreso, errno);
    // A short file leaves the buffer as the last read left it, so the missing
    // entries repeat it: that is how an empty file comes to lock every level.
    std::int32_t valor = 0;
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k) {
        juego.menus.botonesNivel[k] = BOTONES_NIVEL[k];
        if (k < NUM_NIVELES) {
            juego.progreso.archivoProgreso.read(reinterpret_cast<char*>(&valor), sizeof valor);
            // A square with no level in the pack stays locked, whatever the file says.
            juego.progreso.abiertos[k] = valor == ABIERTO && k < paquete.numNiveles;
        }
    }
    juego.progreso.archivoProgreso.close();
}

std::string lugarDelProgreso(const Paquete& paquete) {
    return destinoDe(paquete.progreso.c_str());
}

void guardarProgreso(Juego& juego) {
    std::int32_t valores[NUM_NIVELES];
    for (int k = 0; k < NUM_NIVELES; ++k)
        valores[k] = nivelAbierto(juego.progreso, k) ? ABIERTO : CERRADO;

    // A pack's progress lives in a folder of the player's own, made on its first save.
    if (juego.paquete.propio) {
        std::error_code ignorado; // a folder that cannot be made fails the open below
        std::filesystem::create_directories(rutaDe(carpetaDe(juego.paquete.progreso)), ignorado);
    }
    const std::string destino = destinoDe(juego.paquete.progreso.c_str());
    // Checked the way the player's own open for writing would be: a file the player may not
    // write is refused and stays exactly as it is.
    const int actual = disco().abrirParaEscribir(destino.c_str());
    if (actual < 0 && errno != ENOENT) falloProgreso(GUARDAR, destino, errno);
    Descriptor guardia(actual);
    DetallesArchivo antes;
    if (actual >= 0 && !disco().detalles(actual, antes)) falloProgreso(GUARDAR, destino, errno);

    const auto trozos = trozosDe(valores);
    // A device, a pipe or a file with other hard links stays what the player made it: the new
    // bytes go into it rather than into a new file renamed over one of its names.
    if (actual >= 0 && (!antes.regular || antes.enlaces > 1)) {
        if (!escribirEnSuSitio(guardia.soltar(), trozos, antes.regular))
            falloProgreso(GUARDAR, destino, errno);
        return;
    }

    // The old file is closed before the new one replaces it: Windows replaces no open file.
    if (actual >= 0) disco().cerrar(guardia.soltar());
    try {
        reemplazarArchivo(destino, trozos, 0666, actual >= 0 ? &antes : nullptr);
    } catch (const ErrorReemplazo& e) {
        // A folder that takes no new file, with a progress file the player may write: the
        // bytes go into that file, opened again.
        const bool carpetaCerrada = e.paso == ErrorReemplazo::Paso::Crear &&
                                    (e.error == EACCES || e.error == EPERM || e.error == EROFS);
        if (actual < 0 || !carpetaCerrada) falloProgreso(GUARDAR, destino, e.error);
        const int otra = disco().abrirParaEscribir(destino.c_str());
        if (otra < 0 || !escribirEnSuSitio(otra, trozos, true))
            falloProgreso(GUARDAR, destino, errno);
    }
}

void reiniciarProgreso(Juego& juego) {
    abrirSoloElPrimero(juego);
    guardarProgreso(juego);
}

// The pack's last level opens nothing: the squares after it hold no level.
void desbloquearSiguiente(Juego& juego) {
    if (juego.partida.nivelActual >= 1 && juego.partida.nivelActual < juego.paquete.numNiveles) {
        juego.progreso.abiertos[juego.partida.nivelActual] = true;
        guardarProgreso(juego);
    }
}

bool nivelAbierto(const ProgresoNiveles& progreso, int k) {
    return progreso.abiertos[k];
}
