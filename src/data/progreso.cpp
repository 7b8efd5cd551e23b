// The level-progress file: four little-endian int32, 1 for an open level and -1 for a locked one.
// Read once at start-up; written on the way out (in the browser also the moment it changes),
// never left half-written.
#include "data/progreso.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/disco.h"

#include "base/errores.h"
#include "base/juego.h"

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

namespace {
constexpr const char* SUFIJO_TEMPORAL = ".tmp";
constexpr int MAX_ENLACES = 40; // as the system's own limit on a chain of links
constexpr const char* ERROR_PROGRESO = "Error al abrir archivo niveles\n\n";
constexpr std::int32_t ABIERTO = 1;
constexpr std::int32_t CERRADO = -1;

// A browser tab can be closed at any moment, with no way out through the game: there, a change
// is saved at once. The desktop game saves it on the way out.
void guardarSiEsNavegador([[maybe_unused]] Juego& juego) {
#if defined(__EMSCRIPTEN__)
    guardarProgreso(juego);
#endif
}

bool mismoColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::string carpetaDe(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

// The file a path ends at: a symbolic link is followed, so the link stays and its target gets
// the new bytes. The target may be missing; a loop ends at a link that the open then refuses.
std::string destinoDe(const char* ruta) {
    std::string actual = ruta;
    for (int saltos = 0; saltos < MAX_ENLACES; ++saltos) {
        char enlace[PATH_MAX];
        const ssize_t n = ::readlink(actual.c_str(), enlace, sizeof enlace);
        if (n < 0 || n == static_cast<ssize_t>(sizeof enlace)) break;
        const std::string siguiente(enlace, static_cast<std::size_t>(n));
        actual = siguiente.front() == '/' ? siguiente : carpetaDe(actual) + "/" + siguiente;
    }
    return actual;
}

// Closes a descriptor on every way out unless it is handed on.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int soltar() { return std::exchange(fd, -1); }

  private:
    int fd;
};

// A fresh file of our own; one left behind by a power cut in an earlier save is replaced.
int abrirTemporal(const std::string& ruta, mode_t modo) {
    constexpr int banderas = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = abrirArchivo(ruta.c_str(), banderas, modo);
    if (fd < 0 && errno == EEXIST && ::unlink(ruta.c_str()) == 0)
        fd = abrirArchivo(ruta.c_str(), banderas, modo);
    return fd;
}

// The sixteen bytes from the start of the file, flushed and synced to the disk; in a regular
// file anything after them is cut off. Takes the descriptor and closes it; false on any failure.
bool escribirValores(int fd, const std::int32_t (&valores)[NUM_NIVELES], bool regular) {
    std::FILE* f = ::fdopen(fd, "wb");
    if (f == nullptr) {
        ::close(fd);
        return false;
    }
    bool bien = true;
    for (std::int32_t valor : valores)
        bien = bien && escribirArchivo(f, &valor, sizeof valor);
    bien = bien && vaciarArchivo(f) && (!regular || ::ftruncate(fd, sizeof valores) == 0) &&
           sincronizarArchivo(fd);
    return cerrarArchivo(f) && bien;
}
} // namespace

void leerProgreso(Juego& juego) {
    juego.archivoProgreso.open(ARCHIVO_PROGRESO, std::ios::in | std::ios::binary);
    if (juego.archivoProgreso.fail()) throw ErrorFatal(ERROR_PROGRESO);
    // A short file leaves the buffer as the last read left it, so the missing
    // entries repeat it: that is how an empty file comes to lock every level.
    std::int32_t valor = 0;
    for (int k = 0; k < NUM_BOTONES_NIVEL; ++k) {
        juego.botonesNivel[k] = BOTONES_NIVEL[k];
        if (k < NUM_NIVELES) {
            juego.archivoProgreso.read(reinterpret_cast<char*>(&valor), sizeof valor);
            juego.colorNivel[k] = valor == ABIERTO ? GREEN : RED;
        }
    }
    juego.archivoProgreso.close();
}

void guardarProgreso(Juego& juego) {
    std::int32_t valores[NUM_NIVELES];
    for (int k = 0; k < NUM_NIVELES; ++k)
        valores[k] = nivelAbierto(juego, k) ? ABIERTO : CERRADO;

    const std::string destino = destinoDe(ARCHIVO_PROGRESO);
    // Checked the way the player's own open for writing would be: a file the player may not
    // write is refused and stays exactly as it is.
    const int actual = abrirArchivo(destino.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (actual < 0 && errno != ENOENT) throw ErrorFatal(ERROR_PROGRESO);
    Descriptor guardia(actual);
    struct stat antes {};
    if (actual >= 0 && ::fstat(actual, &antes) != 0) throw ErrorFatal(ERROR_PROGRESO);

    // A device, a pipe or a file with other hard links stays what the player made it: the new
    // bytes go into it rather than into a new file renamed over one of its names.
    if (actual >= 0 && (!S_ISREG(antes.st_mode) || antes.st_nlink > 1)) {
        if (!escribirValores(guardia.soltar(), valores, S_ISREG(antes.st_mode)))
            throw ErrorFatal(ERROR_PROGRESO);
        return;
    }

    // The new bytes go to a file beside the old one and reach the disk before the rename, so
    // a power cut leaves either the old sixteen bytes or the new ones.
    const std::string temporal = destino + SUFIJO_TEMPORAL;
    const int fd = abrirTemporal(temporal, actual >= 0 ? 0600 : 0666);
    if (fd < 0) {
        // A folder that takes no new file, with a progress file the player may write.
        const bool carpetaCerrada = errno == EACCES || errno == EPERM || errno == EROFS;
        if (actual < 0 || !carpetaCerrada) throw ErrorFatal(ERROR_PROGRESO);
        if (!escribirValores(guardia.soltar(), valores, true)) throw ErrorFatal(ERROR_PROGRESO);
        return;
    }
    bool bien = true;
    if (actual >= 0) {
        // Owner and group where the process may give the file away; the mode always.
        if (::fchown(fd, antes.st_uid, antes.st_gid) != 0) (void)::fchown(fd, -1, antes.st_gid);
        bien = ::fchmod(fd, antes.st_mode & 07777) == 0;
    }
    if (bien) {
        bien = escribirValores(fd, valores, true);
    } else {
        ::close(fd);
    }
    if (!bien || !renombrarArchivo(temporal.c_str(), destino.c_str())) {
        ::unlink(temporal.c_str());
        throw ErrorFatal(ERROR_PROGRESO);
    }
    // The new bytes are in place; a folder that cannot be synced changes nothing of that.
    (void)sincronizarCarpeta(carpetaDe(destino).c_str());
}

void reiniciarProgreso(Juego& juego) {
    juego.colorNivel[0] = GREEN;
    for (int k = 1; k < NUM_NIVELES; ++k)
        juego.colorNivel[k] = RED;
    guardarSiEsNavegador(juego);
}

void desbloquearSiguiente(Juego& juego) {
    if (juego.nivelActual >= 1 && juego.nivelActual < NUM_NIVELES) {
        juego.colorNivel[juego.nivelActual] = GREEN;
        guardarSiEsNavegador(juego);
    }
}

bool nivelAbierto(const Juego& juego, int k) {
    return mismoColor(juego.colorNivel[k], GREEN);
}
