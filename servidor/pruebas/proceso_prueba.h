// What the server's tests drive: a temporary folder, a program started and ended by its pid, a
// PostgreSQL cluster of its own on a unix socket, and HTTP requests, well formed or raw.
#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// Made under /tmp (a unix socket's path must stay short) and removed with all it holds.
class CarpetaTemporal {
  public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    const std::filesystem::path& ruta() const { return ruta_; }

  private:
    std::filesystem::path ruta_;
};

// Runs `args` to its end; its output goes to `registro`. Returns its exit status.
int ejecutar(const std::vector<std::string>& args, const std::filesystem::path& registro);

// A PostgreSQL 15 cluster in `carpeta`, run as an unprivileged user when the tests run as root
// (initdb and postgres refuse root), stopped with the object.
class ClusterPostgres {
  public:
    explicit ClusterPostgres(const std::filesystem::path& carpeta);
    ~ClusterPostgres();
    std::string direccion() const; // postgresql:// address of its database
    void detener();                // its server stopped (the cluster kept)
    void arrancar();               // and started again

  private:
    std::vector<std::string> comoUsuario(std::vector<std::string> args) const;
    std::filesystem::path carpeta_;
    std::string binarios_;
    bool comoNadie_ = false;
};

// plataformas-servidor started with `args`; its port read from what it prints once it listens.
class ServidorEnMarcha {
  public:
    ServidorEnMarcha(const std::vector<std::string>& args, const std::filesystem::path& salida,
                     const std::string& programa = PROGRAMA_SERVIDOR);
    ~ServidorEnMarcha(); // SIGKILL if still running
    unsigned short puerto() const { return puerto_; }
    pid_t pid() const { return pid_; }
    // SIGTERM and wait: its exit status.
    int terminar();
    // Wait for it to end by itself: its exit status.
    int esperarFin();
    void matar(); // SIGKILL and wait

  private:
    pid_t pid_ = -1;
    unsigned short puerto_ = 0;
};

using Bytes = std::vector<std::uint8_t>;

struct Contestacion {
    unsigned estado = 0;
    std::string cuerpo;
    std::string tipo;
    std::string permitidos;
    boost::json::value json() const;
    std::string error() const; // the "error" field, or "" when the body has none
};

struct Pedido {
    std::string metodo = "GET";
    std::string destino = "/";
    std::string cuerpo;
    std::string tipo;  // Content-Type, none when empty
    std::string token; // Authorization: Bearer, none when empty
};
Contestacion pedir(unsigned short puerto, const Pedido& p);
// A connection written to by hand, its answer read when asked for.
class ConexionCruda {
  public:
    explicit ConexionCruda(unsigned short puerto);
    ~ConexionCruda();
    void escribir(const std::string& bytes);
    // Raw bytes up to and with `fin` (an interim answer's blank line, say), read one by one.
    std::string leerHasta(const std::string& fin);
    Contestacion leer();

  private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// The bytes as they are, then (if asked) the writing side shut; the answer read as HTTP.
Contestacion pedirEnBruto(unsigned short puerto, const std::string& bytes, bool cerrarEscritura);
