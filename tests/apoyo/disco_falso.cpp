// The game's file calls for the tests: put in front of the system's at start-up, each one is
// written down and really made, except those a test chose to fail, which do nothing and report
// the chosen errno.
#include <cerrno>
#include <string>

#include "nucleo/disco.h"
#include "raylib_falso.h"

using falso::estado;

namespace {
// Writes the call down; true when it is the one to fail.
bool falla(const std::string& nombre, const std::string& detalle = "") {
    auto& d = estado().disco;
    d.llamadas.push_back(detalle.empty() ? nombre : nombre + " " + detalle);
    int veces = 0;
    for (const auto& l : d.llamadas)
        if (l == nombre || l.rfind(nombre + " ", 0) == 0) ++veces;
    for (const auto& f : d.fallos)
        if (f.llamada == nombre && f.vez == veces) {
            errno = f.error;
            return true;
        }
    return false;
}

// Only the calls a save's steps are told by are written down; the rest go straight through.
class DiscoFalso final : public Disco {
  public:
    int abrirParaEscribir(const char* ruta) override {
        if (falla("abrir", ruta)) return -1;
        return real.abrirParaEscribir(ruta);
    }
    int crearNuevo(const char* ruta, unsigned modo) override {
        if (falla("abrir", ruta)) return -1;
        return real.crearNuevo(ruta, modo);
    }
    bool detalles(int fd, DetallesArchivo& detalles) override {
        return real.detalles(fd, detalles);
    }
    bool detallesDeRuta(const char* ruta, DetallesArchivo& detalles) override {
        return real.detallesDeRuta(ruta, detalles);
    }
    bool darDetalles(int fd, const DetallesArchivo& detalles) override {
        return real.darDetalles(fd, detalles);
    }
    std::FILE* flujo(int fd) override { return real.flujo(fd); }
    bool escribir(std::FILE* f, const void* datos, std::size_t n) override {
        if (falla("escribir")) return false;
        return real.escribir(f, datos, n);
    }
    bool vaciar(std::FILE* f) override {
        if (falla("vaciar")) return false;
        return real.vaciar(f);
    }
    bool recortar(int fd, long long largo) override { return real.recortar(fd, largo); }
    bool sincronizar(int fd) override {
        if (falla("sincronizar")) return false;
        return real.sincronizar(fd);
    }
    bool cerrarFlujo(std::FILE* f) override {
        // A failed close still releases the stream, as fclose does.
        const bool fallo = falla("cerrar");
        return real.cerrarFlujo(f) && !fallo;
    }
    void cerrar(int fd) override { real.cerrar(fd); }
    bool renombrar(const char* desde, const char* hasta) override {
        if (falla("renombrar", std::string(desde) + " " + hasta)) return false;
        return real.renombrar(desde, hasta);
    }
    // Not written down: the replace removes a temporary file only on its way to another call.
    bool quitar(const char* ruta) override { return real.quitar(ruta); }
    bool sincronizarCarpeta(const char* carpeta) override {
        if (falla("sincronizarCarpeta", carpeta)) return false;
        return real.sincronizarCarpeta(carpeta);
    }
    bool leerEnlace(const char* ruta, std::string& destino) override {
        return real.leerEnlace(ruta, destino);
    }

  private:
    Disco& real = discoDelSistema();
};

DiscoFalso delante;
const bool puesto = (usarDisco(&delante), true);
} // namespace
