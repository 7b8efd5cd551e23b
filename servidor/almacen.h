// The exchange's data as typed records, and the store that keeps them: players, packs, levels
// by their hash, runs by theirs, each player's best per level and the levels' pars. One
// implementation over SOCI serves SQLite and PostgreSQL with the same schema.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "limites.h"

struct Jugador {
    std::string clave;  // the name folded for comparison: unique
    std::string nombre; // as registered
};

struct NivelNuevo {
    std::string hash;
    std::string datos; // base64 of the file
    long long plataformas = 0;
};

struct MarcaNueva {
    std::string hash;
    std::string nivel;   // its level's hash
    std::string jugador; // the player's clave
    std::string datos;   // base64 of the replay
    double segundos = 0;
    long long fotogramas = 0;
    long long creado = 0; // seconds since the epoch
};

struct PaqueteNuevo {
    std::string hash;
    std::string nombre;
    std::string autor; // clave
    long long creado = 0;
    std::vector<NivelNuevo> niveles; // in play order
    std::vector<MarcaNueva> marcas;  // the author's run of each, in the same order
};

// What storing a run did: whether it was new, and whether it became the player's best.
struct MarcaGuardada {
    bool nueva = false;
    bool mejor = false;
};

struct Par {
    std::string estado = "pendiente"; // pendiente, calculado, inalcanzable, sin_respuesta
    std::optional<long long> fotogramas;
    std::optional<double> segundos;
};

struct Record {
    std::string jugador; // the name as registered
    std::string marca;   // the run's hash
    double segundos = 0;
    long long fotogramas = 0;
    long long creado = 0;
};

struct NivelDePaquete {
    std::string hash;
    long long plataformas = 0;
    Par par;
    std::string comprobacion; // the author's run's hash
    long long terminadas = 0; // distinct runs that reached the flag
    long long jugadores = 0;  // distinct players with a time
    std::vector<Record> records;
};

struct ResumenPaquete {
    std::string hash;
    std::string nombre;
    std::string autor;
    long long creado = 0;
    long long niveles = 0;
    long long terminadas = 0;
    long long jugadores = 0;
};

struct DetallePaquete {
    ResumenPaquete resumen;
    std::vector<NivelDePaquete> niveles;
};

enum class Orden { Recientes, Jugados, Terminados };

struct Catalogo {
    long long total = 0;
    std::vector<ResumenPaquete> paquetes;
};

// Where a run can be raced: its level, and the packs that hold that level (newest first).
struct PaquetesDeMarca {
    std::string nivel;
    std::vector<std::string> paquetes;
};

struct NivelPendiente {
    std::string hash;
    std::string datos;
};

class Almacen {
  public:
    virtual ~Almacen() = default;
    // False when the name (its clave) is taken.
    virtual bool registrar(const Jugador& j, const std::string& hashToken, long long creado) = 0;
    virtual std::optional<Jugador> jugadorDeToken(const std::string& hashToken) = 0;
    // All or nothing; false when the very same pack was there already.
    virtual bool publicar(const PaqueteNuevo& p) = 0;
    // Only for a level that is stored.
    virtual MarcaGuardada guardarMarca(const MarcaNueva& m) = 0;
    virtual std::optional<std::string> datosNivel(const std::string& hash) = 0;
    virtual std::optional<std::string> datosMarca(const std::string& hash) = 0;
    virtual Catalogo catalogo(Orden orden, const std::string& busqueda, long long pagina) = 0;
    virtual std::optional<DetallePaquete> paquete(const std::string& hash) = 0;
    virtual std::optional<NivelDePaquete> nivel(const std::string& hash) = 0;
    // Only the packs not withdrawn. Nothing when no run has that hash, or it was withdrawn.
    virtual std::optional<PaquetesDeMarca> paquetesDeMarca(const std::string& hash) = 0;
    virtual std::vector<NivelPendiente> paresPendientes() = 0;
    virtual void guardarPar(const std::string& hash, const Par& par) = 0;
    // A pack leaves every listing; a run leaves the tables (its player's next best takes its
    // place) and is no longer served. False when no pack or run has that hash.
    virtual bool retirar(const std::string& hash) = 0;
    // A player's report on a stored pack, level or run, kept once per player and hash.
    // Nothing: no such hash. Otherwise whether the report is new.
    virtual std::optional<bool> denunciar(const std::string& hash, const std::string& jugador,
                                          const std::string& motivo, long long creado) = 0;
    // A consistent copy of the whole store in a new file, while it serves (SQLite only; throws
    // std::runtime_error on PostgreSQL, whose copy pg_dump makes).
    virtual void copiar(const std::string& destino) = 0;
    // The pace buckets, kept in the store so that every server on it counts the same: one turn
    // of `r` for `clave` taken at `ahora` (seconds since the epoch). 0 when it was taken;
    // otherwise the seconds to wait, and nothing taken.
    virtual long long tomarTurno(const std::string& clave, const Ritmo& r, double ahora) = 0;
    // A turn taken for something that was then not done goes back to its bucket.
    virtual void devolverTurno(const std::string& clave, const Ritmo& r, double ahora) = 0;
};

// `base`: a path to an SQLite file, or a postgresql:// address. `conexiones`: how many threads
// use it at once. Applies the schema's migrations that are missing.
std::unique_ptr<Almacen> abrirAlmacen(const std::string& base, std::size_t conexiones);
