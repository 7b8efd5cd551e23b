// Opening and saving the edited level. Saving never leaves a half-written level behind: the
// bytes go to a temporary file that is synced and then renamed into place.
#include "archivo.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "nivel_core.h"

namespace {
std::string errorSistema(const std::string& que, const std::string& ruta) {
    return que + " " + ruta + ": " + std::strerror(errno);
}

std::vector<std::uint8_t> leerBytes(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) throw ErrorArchivo(errorSistema("no se puede leer", ruta));
    std::vector<std::uint8_t> datos((std::istreambuf_iterator<char>(archivo)),
                                    std::istreambuf_iterator<char>());
    if (archivo.bad()) throw ErrorArchivo(errorSistema("no se puede leer", ruta));
    return datos;
}

// The directory holding a file, for syncing a rename into it.
std::string carpetaDe(const std::string& ruta) {
    const std::filesystem::path padre = std::filesystem::path(ruta).parent_path();
    return padre.empty() ? "." : padre.string();
}

void escribirTodo(int fd, const std::vector<std::uint8_t>& datos, const std::string& ruta) {
    std::size_t hecho = 0;
    while (hecho < datos.size()) {
        const ssize_t n = ::write(fd, datos.data() + hecho, datos.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw ErrorArchivo(errorSistema("no se puede escribir", ruta));
        hecho += static_cast<std::size_t>(n);
    }
}

// Replaces `ruta` with exactly these bytes, or leaves it as it was.
void reemplazar(const std::string& ruta, const std::vector<std::uint8_t>& datos, mode_t modo) {
    const std::string temporal = ruta + ".tmp";
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modo);
    if (fd < 0) throw ErrorArchivo(errorSistema("no se puede crear", temporal));
    try {
        escribirTodo(fd, datos, temporal);
        if (::fsync(fd) != 0) throw ErrorArchivo(errorSistema("no se puede escribir", temporal));
    } catch (...) {
        ::close(fd);
        ::unlink(temporal.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temporal.c_str());
        throw ErrorArchivo(errorSistema("no se puede escribir", temporal));
    }
    if (std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        const std::string error = errorSistema("no se puede renombrar", temporal);
        ::unlink(temporal.c_str());
        throw ErrorArchivo(error);
    }
    // The rename itself reaches the disk with the directory.
    const int carpeta = ::open(carpetaDe(ruta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
}

DescripcionNivel descripcion(const Plano& plano) {
    DescripcionNivel d;
    for (const Vector2& p : plano.plataformas)
        d.plataformas.push_back({p.x, p.y});
    d.bandera = {plano.bandera.x, plano.bandera.y};
    return d;
}
} // namespace

std::string rutaCopia(const std::string& ruta) {
    return ruta + ".bak";
}

Plano abrirPlano(const std::string& ruta) {
    std::error_code error;
    if (!std::filesystem::exists(ruta, error) && !error) return Plano{};
    const LecturaNivel lectura = decodificar(leerBytes(ruta));
    if (!lectura.valida()) {
        std::string mensaje = ruta + " no es un nivel listo para el juego:";
        for (const std::string& e : lectura.errores)
            mensaje += "\n  " + e;
        throw ErrorArchivo(mensaje);
    }
    Plano plano;
    for (const Punto& p : lectura.nivel.plataformas)
        plano.plataformas.push_back({p.x, p.y});
    plano.bandera = {lectura.nivel.bandera.x, lectura.nivel.bandera.y};
    return plano;
}

std::string problemaParaEntregar(const Plano& plano) {
    const std::vector<Falta> faltas = faltasParaEntregar(descripcion(plano));
    return faltas.empty() ? "" : faltas.front().texto;
}

void guardarPlano(const std::string& ruta, const Plano& plano) {
    const std::string problema = problemaParaEntregar(plano);
    if (!problema.empty()) throw ErrorArchivo(problema);
    mode_t modo = 0644;
    struct stat info {};
    if (::stat(ruta.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) throw ErrorArchivo(ruta + " no es un archivo normal");
        modo = info.st_mode & 07777;
        reemplazar(rutaCopia(ruta), leerBytes(ruta), modo);
    } else if (errno != ENOENT) {
        throw ErrorArchivo(errorSistema("no se puede leer", ruta));
    }
    reemplazar(ruta, codificar(descripcion(plano)), modo);
}
