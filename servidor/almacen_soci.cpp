// The store over SOCI: one pool of sessions on SQLite (WAL, every commit synced) or PostgreSQL,
// the schema's numbered migrations, and each operation as bound statements in one transaction.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <stdexcept>

#include "almacen.h"
#include "cripto.h"
#include "limites.h"
#include "nombres.h"

namespace {
// The schema, one migration per entry, never edited once released: a change is a new entry.
// The same statements on both databases.
const std::vector<std::vector<std::string>> MIGRACIONES = {
    {
        "CREATE TABLE jugadores (clave TEXT PRIMARY KEY, nombre TEXT NOT NULL, "
        "token TEXT NOT NULL UNIQUE, creado BIGINT NOT NULL)",
        "CREATE TABLE niveles (hash TEXT PRIMARY KEY, datos TEXT NOT NULL, "
        "plataformas BIGINT NOT NULL, par_estado TEXT NOT NULL, par_fotogramas BIGINT, "
        "par_segundos DOUBLE PRECISION)",
        "CREATE INDEX niveles_par ON niveles (par_estado)",
        "CREATE TABLE paquetes (hash TEXT PRIMARY KEY, nombre TEXT NOT NULL, "
        "clave_nombre TEXT NOT NULL, autor TEXT NOT NULL REFERENCES jugadores (clave), "
        "creado BIGINT NOT NULL, retirado BIGINT NOT NULL DEFAULT 0)",
        "CREATE TABLE marcas (hash TEXT PRIMARY KEY, nivel TEXT NOT NULL REFERENCES niveles "
        "(hash), "
        "jugador TEXT NOT NULL REFERENCES jugadores (clave), datos TEXT NOT NULL, "
        "segundos DOUBLE PRECISION NOT NULL, fotogramas BIGINT NOT NULL, creado BIGINT NOT NULL)",
        "CREATE INDEX marcas_nivel ON marcas (nivel)",
        "CREATE TABLE paquete_niveles (paquete TEXT NOT NULL REFERENCES paquetes (hash), "
        "posicion BIGINT NOT NULL, nivel TEXT NOT NULL REFERENCES niveles (hash), "
        "comprobacion TEXT NOT NULL REFERENCES marcas (hash), PRIMARY KEY (paquete, posicion))",
        "CREATE INDEX paquete_niveles_nivel ON paquete_niveles (nivel)",
        "CREATE TABLE records (nivel TEXT NOT NULL REFERENCES niveles (hash), "
        "jugador TEXT NOT NULL REFERENCES jugadores (clave), "
        "marca TEXT NOT NULL REFERENCES marcas (hash), segundos DOUBLE PRECISION NOT NULL, "
        "creado BIGINT NOT NULL, PRIMARY KEY (nivel, jugador))",
        "CREATE INDEX records_tiempo ON records (nivel, segundos)",
    },
    {
        "ALTER TABLE marcas ADD COLUMN retirada BIGINT NOT NULL DEFAULT 0",
    },
    {
        "CREATE TABLE denuncias (hash TEXT NOT NULL, jugador TEXT NOT NULL REFERENCES "
        "jugadores (clave), motivo TEXT NOT NULL, creado BIGINT NOT NULL, "
        "PRIMARY KEY (hash, jugador))",
    },
    {
        "CREATE TABLE ritmos (clave TEXT PRIMARY KEY, fichas DOUBLE PRECISION NOT NULL, "
        "cuando DOUBLE PRECISION NOT NULL)",
        "CREATE INDEX ritmos_cuando ON ritmos (cuando)",
    },
};

// The table of records a pack page shows per level; the level's own table shows up to this.
constexpr long long RECORDS_EN_PAQUETE = 10;
constexpr long long RECORDS_EN_NIVEL = 1000;

// Only a match at position 0 counts, so a file path that merely contains one of these prefixes
// further on is still opened as SQLite.
bool esPostgres(const std::string& base) {
    return base.rfind("postgresql://", 0) == 0 || base.rfind("postgres://", 0) == 0;
}

// The statements of the busiest routes (a record table read, a run sent), prepared once per
// pooled session and run again with new values: preparing them anew each time was most of a
// table read's work. Each is run until it has no more rows, so that SQLite ends its read there.
struct Preparadas {
    // Each statement keeps references to the members below, not their values: a caller assigns the
    // members, runs the statement and reads the results from the same members. The object must
    // therefore stay at one address for its whole life, which is why the store holds it through a
    // unique_ptr.
    explicit Preparadas(soci::session& sql)
        : jugador((sql.prepare << "SELECT clave, nombre, token FROM jugadores WHERE token = :token",
                   soci::into(j.clave), soci::into(j.nombre), soci::into(jToken, jIndicador),
                   soci::use(token))),
          datosNivel((sql.prepare << "SELECT datos FROM niveles WHERE hash = :hash",
                      soci::into(datos), soci::use(hash))),
          nivel(
              (sql.prepare
                   << "SELECT n.plataformas, n.par_estado, n.par_fotogramas, n.par_segundos, "
                      "(SELECT COUNT(*) FROM marcas m WHERE m.nivel = n.hash AND m.retirada = 0), "
                      "(SELECT COUNT(*) FROM records r WHERE r.nivel = n.hash) "
                      "FROM niveles n WHERE n.hash = :hash",
               soci::into(n.plataformas), soci::into(n.par.estado), soci::into(f, indF),
               soci::into(sg, indS), soci::into(n.terminadas), soci::into(n.jugadores),
               soci::use(hash))),
          records((sql.prepare << "SELECT j.nombre, r.marca, r.segundos, m.fotogramas, r.creado "
                                  "FROM records r JOIN jugadores j ON j.clave = r.jugador "
                                  "JOIN marcas m ON m.hash = r.marca WHERE r.nivel = :hash "
                                  "ORDER BY r.segundos, r.creado, j.clave LIMIT :maximo",
                   soci::into(r.jugador), soci::into(r.marca), soci::into(r.segundos),
                   soci::into(r.fotogramas), soci::into(r.creado), soci::use(hash),
                   soci::use(maximo))),
          marca((sql.prepare << "INSERT INTO marcas (hash, nivel, jugador, datos, segundos, "
                                "fotogramas, creado) VALUES (:hash, :nivel, :jugador, :datos, "
                                ":segundos, :fotogramas, :creado) ON CONFLICT DO NOTHING",
                 soci::use(m.hash), soci::use(m.nivel), soci::use(m.jugador), soci::use(m.datos),
                 soci::use(m.segundos), soci::use(m.fotogramas), soci::use(m.creado))),
          record((sql.prepare << "INSERT INTO records (nivel, jugador, marca, segundos, creado) "
                                 "VALUES (:nivel, :jugador, :marca, :segundos, :creado) "
                                 "ON CONFLICT (nivel, jugador) DO UPDATE SET marca = "
                                 "excluded.marca, segundos = excluded.segundos, creado = "
                                 "excluded.creado WHERE excluded.segundos < records.segundos",
                  soci::use(m.nivel), soci::use(m.jugador), soci::use(m.hash),
                  soci::use(m.segundos), soci::use(m.creado))) {}

    // What the statements read and write: set before each run, read after it.
    std::string token, jToken, hash, datos;
    Jugador j;
    // Tells a NULL token from a real one; jugadorDeToken sets it back to null before each run so
    // that an earlier row's state cannot be taken for this one's.
    soci::indicator jIndicador = soci::i_null;
    NivelDePaquete n;
    long long f = 0;
    double sg = 0;
    // The par columns are NULL until a par with frames is stored, so f and sg mean something only
    // when their indicator reads i_ok.
    soci::indicator indF = soci::i_null, indS = soci::i_null;
    Record r;
    long long maximo = 0;
    MarcaNueva m;

    // Declared after the values they are bound to: members are built in order of declaration, so
    // the buffers exist when the constructor binds them, and the statements are destroyed before
    // them.
    soci::statement jugador, datosNivel, nivel, records, marca, record;
};

// Runs a query whose rows are read one by one through `fila`, to its end. True when it had any.
template <typename Fila> bool recorrer(soci::statement& st, Fila fila) {
    // Fetching fills the members bound with into, so `fila` takes no argument and reads them
    // there; whatever it wants to keep it must copy, because the next row overwrites them.
    bool alguna = false;
    // Without an argument this sends the bound values but brings no row; the first fetch brings
    // the first one.
    st.execute();
    while (st.fetch()) {
        alguna = true;
        fila();
    }
    return alguna;
}

// For statements that write. With ON CONFLICT DO NOTHING the result is 1 when the row went in and
// 0 when it was already there, which is how the callers tell new from repeated without a query
// beforehand.
long long filas(soci::statement& st) {
    st.execute(true);
    return st.get_affected_rows();
}

// Operations that write take escritura() first, then lease a session, then open their transaction.
// The order matters: a writer waiting in the queue holds no session that a reader could use, and
// on leaving, the transaction ends before the session goes back and the session goes back before
// the next writer enters.
class AlmacenSoci final : public Almacen {
  public:
    AlmacenSoci(const std::string& base, std::size_t conexiones)
        : postgres_(esPostgres(base)), pool_(conexiones), preparadas_(conexiones) {
        // Every session is opened here, so a database that cannot be reached fails at construction
        // and not at the first request.
        for (std::size_t i = 0; i < conexiones; ++i) {
            soci::session& s = pool_.at(i);
            if (postgres_) {
                s.open(soci::postgresql, base);
            } else {
                // The timeout, in seconds, covers what cola_ cannot: another process writing to
                // the same file. The session waits for that lock instead of failing at once.
                s.open(soci::sqlite3, "db=" + base + " timeout=60");
                // With the write-ahead log, readers go on reading the last committed state while a
                // writer works, so the read operations need no queue.
                s << "PRAGMA journal_mode=WAL";
                s << "PRAGMA synchronous=FULL";
                // SQLite enforces foreign keys only on connections that ask for it, hence once per
                // session; the REFERENCES in the schema are relied on further down, for example
                // when a pack's levels are read.
                s << "PRAGMA foreign_keys=ON";
            }
        }
        // Last, with the sessions open and before any operation: Preparadas names tables and
        // columns that exist only once the migrations have run.
        migrar();
    }

    // The conflict clause names no column, so a repeated clave and a repeated token both give 0
    // rows and false. One statement is a transaction by itself, so none is opened here.
    bool registrar(const Jugador& j, const std::string& hashToken, long long creado) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        soci::statement st =
            (sql.prepare << "INSERT INTO jugadores (clave, nombre, token, creado) VALUES "
                            "(:clave, :nombre, :token, :creado) ON CONFLICT DO NOTHING",
             soci::use(j.clave), soci::use(j.nombre), soci::use(hashToken), soci::use(creado));
        return filas(st) == 1;
    }

    std::optional<Jugador> jugadorDeToken(const std::string& hashToken) override {
        Prestada prestada(*this);
        Preparadas& p = prestada.preparadas();
        p.token = hashToken;
        p.jIndicador = soci::i_null;
        bool hay = false;
        recorrer(p.jugador, [&] {
            // The row counts only if the token column was not NULL and the stored value, compared
            // again here, equals the one asked for.
            hay = p.jIndicador == soci::i_ok && igualesSinFiltrar(p.jToken, hashToken);
        });
        if (!hay) return std::nullopt;
        // A copy, since the buffer belongs to the session and the next lease overwrites it.
        return p.j;
    }

    // Inserts follow the foreign keys: the pack, then for each position its level, the author's
    // run on it, and the row that joins the three. An exception or early return leaves the
    // transaction uncommitted and undoes it all. The author must already be registered, or the
    // first insert fails.
    bool publicar(const PaqueteNuevo& p) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        soci::transaction tr(sql);
        const std::string claveNombre = claveDeNombre(p.nombre);
        soci::statement paquete =
            (sql.prepare << "INSERT INTO paquetes (hash, nombre, clave_nombre, autor, creado) "
                            "VALUES (:hash, :nombre, :clave, :autor, :creado) "
                            "ON CONFLICT DO NOTHING",
             soci::use(p.hash), soci::use(p.nombre), soci::use(claveNombre), soci::use(p.autor),
             soci::use(p.creado));
        if (filas(paquete) == 0) return false; // the same pack, already whole
        // marcas is indexed with the position in niveles, so the caller must supply at least as
        // many runs as levels, in the same order.
        for (std::size_t k = 0; k < p.niveles.size(); ++k) {
            const NivelNuevo& n = p.niveles[k];
            // A level that another pack already brought is left untouched, so a par already
            // calculated for it is not set back to pendiente.
            sql << "INSERT INTO niveles (hash, datos, plataformas, par_estado) VALUES "
                   "(:hash, :datos, :plataformas, 'pendiente') ON CONFLICT DO NOTHING",
                soci::use(n.hash), soci::use(n.datos), soci::use(n.plataformas);
            // The result is not needed: the join row below only requires that the run exists, new
            // or not. A new run also enters the level's records, so the author competes like any
            // other player.
            insertarMarca(prestada, p.marcas[k]);
            // Positions are stored from 1: the level at index 0 gets posicion 1.
            const long long posicion = static_cast<long long>(k) + 1;
            sql << "INSERT INTO paquete_niveles (paquete, posicion, nivel, comprobacion) VALUES "
                   "(:paquete, :posicion, :nivel, :marca)",
                soci::use(p.hash), soci::use(posicion), soci::use(n.hash),
                soci::use(p.marcas[k].hash);
        }
        tr.commit();
        return true;
    }

    // The run and the change to the records commit together, so no reader sees a best time without
    // its run. A level that is not stored makes the foreign key fail and the exception reaches the
    // caller.
    MarcaGuardada guardarMarca(const MarcaNueva& m) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        soci::transaction tr(sql);
        const MarcaGuardada g = insertarMarca(prestada, m);
        tr.commit();
        return g;
    }

    std::optional<std::string> datosNivel(const std::string& hash) override {
        Prestada prestada(*this);
        Preparadas& p = prestada.preparadas();
        p.hash = hash;
        // There is nothing to do per row: the fetch already leaves the text in p.datos, and hash
        // is the primary key, so there is one row at most.
        if (!recorrer(p.datosNivel, [] {})) return std::nullopt;
        return p.datos;
    }

    std::optional<std::string> datosMarca(const std::string& hash) override {
        return datos("SELECT datos FROM marcas WHERE hash = :hash AND retirada = 0", hash);
    }

    // Pages count from 0: page 0 skips nothing and page 2 skips 2 * POR_PAGINA packs. A page past
    // the end gives an empty list with the total still filled in.
    Catalogo catalogo(Orden orden, const std::string& busqueda, long long pagina) override {
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        std::string patron = "%";
        // The search is folded by the same function that made clave_nombre when the pack was
        // published, so both sides of the LIKE are in the same form.
        for (char c : claveDeNombre(busqueda)) {
            // The wildcards of LIKE, and the escape character itself, are made literal: a folded
            // search of a_b becomes %a\_b%, which finds that underscore and not just any
            // character. An empty one gives %%, which matches every name.
            if (c == '%' || c == '_' || c == '\\') patron += '\\';
            patron += c;
        }
        patron += '%';
        Catalogo cat;
        sql << "SELECT COUNT(*) FROM paquetes WHERE retirado = 0 AND clave_nombre LIKE :patron "
               "ESCAPE '\\'",
            soci::into(cat.total), soci::use(patron);
        // The order's column comes from this table alone, never from the request.
        const char* columna = orden == Orden::Recientes ? "p.creado"
                              : orden == Orden::Jugados ? "jugadores"
                                                        : "terminadas";
        const long long limite = POR_PAGINA;
        const long long desde = pagina * POR_PAGINA;
        ResumenPaquete r;
        // Packs level on the chosen column are ordered by date and then by hash, which is unique.
        // The order is thus complete, and without it a pack could show up on two pages or on none.
        soci::statement st =
            (sql.prepare << std::string(SELECT_RESUMEN) +
                                " WHERE p.retirado = 0 AND p.clave_nombre LIKE :patron "
                                "ESCAPE '\\' ORDER BY " +
                                columna +
                                " DESC, p.creado DESC, p.hash LIMIT :limite OFFSET :desde",
             soci::into(r.hash), soci::into(r.nombre), soci::into(r.autor), soci::into(r.creado),
             soci::into(r.niveles), soci::into(r.terminadas), soci::into(r.jugadores),
             soci::use(patron), soci::use(limite), soci::use(desde));
        st.execute();
        while (st.fetch())
            cat.paquetes.push_back(r);
        return cat;
    }

    std::optional<DetallePaquete> paquete(const std::string& hash) override {
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        DetallePaquete d;
        sql << std::string(SELECT_RESUMEN) + " WHERE p.retirado = 0 AND p.hash = :hash",
            soci::into(d.resumen.hash), soci::into(d.resumen.nombre), soci::into(d.resumen.autor),
            soci::into(d.resumen.creado), soci::into(d.resumen.niveles),
            soci::into(d.resumen.terminadas), soci::into(d.resumen.jugadores), soci::use(hash);
        if (!sql.got_data()) return std::nullopt;
        std::string nivel, comprobacion;
        // The pairs are gathered before any level is read, so the walk over paquete_niveles has
        // ended when leerNivel runs its own statements on the same session.
        std::vector<std::pair<std::string, std::string>> niveles;
        soci::statement st =
            (sql.prepare << "SELECT nivel, comprobacion FROM paquete_niveles WHERE paquete = "
                            ":hash ORDER BY posicion",
             soci::into(nivel), soci::into(comprobacion), soci::use(hash));
        st.execute();
        while (st.fetch())
            niveles.emplace_back(nivel, comprobacion);
        for (const auto& [h, c] : niveles) {
            // Dereferenced without a test because paquete_niveles.nivel references niveles and no
            // operation of this store deletes a level.
            NivelDePaquete n = *leerNivel(prestada, h, RECORDS_EN_PAQUETE);
            // Set here because the author's run belongs to the pair of pack and level: the same
            // level in another pack may have a different one. In nivel() the field stays empty.
            n.comprobacion = c;
            d.niveles.push_back(std::move(n));
        }
        return d;
    }

    std::optional<NivelDePaquete> nivel(const std::string& hash) override {
        Prestada prestada(*this);
        return leerNivel(prestada, hash, RECORDS_EN_NIVEL);
    }

    std::optional<PaquetesDeMarca> paquetesDeMarca(const std::string& hash) override {
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        PaquetesDeMarca d;
        sql << "SELECT nivel FROM marcas WHERE hash = :hash AND retirada = 0", soci::into(d.nivel),
            soci::use(hash);
        if (!sql.got_data()) return std::nullopt;
        std::string paquete;
        // The level is looked up with IN and not a join, so a pack that holds the same level at
        // two positions is listed once.
        soci::statement st =
            (sql.prepare << "SELECT p.hash FROM paquetes p WHERE p.retirado = 0 AND p.hash IN "
                            "(SELECT pn.paquete FROM paquete_niveles pn WHERE pn.nivel = :nivel) "
                            "ORDER BY p.creado DESC, p.hash",
             soci::into(paquete), soci::use(d.nivel));
        st.execute();
        while (st.fetch())
            d.paquetes.push_back(paquete);
        return d;
    }

    std::vector<NivelPendiente> paresPendientes() override {
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        std::vector<NivelPendiente> v;
        NivelPendiente n;
        soci::statement st = (sql.prepare << "SELECT hash, datos FROM niveles WHERE par_estado = "
                                             "'pendiente' ORDER BY hash",
                              soci::into(n.hash), soci::into(n.datos));
        st.execute();
        while (st.fetch())
            v.push_back(n);
        return v;
    }

    void guardarPar(const std::string& hash, const Par& par) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        long long f = par.fotogramas.value_or(0);
        double s = par.segundos.value_or(0);
        // One indicator serves both columns: without fotogramas, frames and seconds are both
        // stored as NULL, and the zeros above are only placeholders for the binding.
        soci::indicator ind = par.fotogramas ? soci::i_ok : soci::i_null;
        // The condition on pendiente makes the first answer final: a second one for the same
        // level, or one for an unknown hash, changes no row and raises no error.
        sql << "UPDATE niveles SET par_estado = :estado, par_fotogramas = :f, par_segundos = :s "
               "WHERE hash = :hash AND par_estado = 'pendiente'",
            soci::use(par.estado), soci::use(f, ind), soci::use(s, ind), soci::use(hash);
    }

    // The hash is tried as a pack first and as a run only if no pack has it. Withdrawing a pack
    // touches neither its levels nor their runs, which other packs may share.
    bool retirar(const std::string& hash) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        soci::transaction tr(sql);
        soci::statement paquete =
            (sql.prepare << "UPDATE paquetes SET retirado = 1 WHERE hash = :hash", soci::use(hash));
        // The update counts the row it matches even if retirado was already 1, so withdrawing the
        // same pack twice answers true both times.
        if (filas(paquete) == 1) {
            tr.commit();
            return true;
        }
        std::string nivel, jugador;
        sql << "SELECT nivel, jugador FROM marcas WHERE hash = :hash", soci::into(nivel),
            soci::into(jugador), soci::use(hash);
        if (!sql.got_data()) return false;
        // The run is marked and not deleted: paquete_niveles and records refer to it, and its hash
        // staying in the table means that sending the same run again is a conflict and does not
        // bring it back. This has to come before the search for the next best below, which skips
        // withdrawn runs.
        sql << "UPDATE marcas SET retirada = 1 WHERE hash = :hash", soci::use(hash);
        // A row goes only if this run was its player's best. With runs of 10.0, 10.5 and 11.2
        // seconds, withdrawing the 10.0 deletes the record and 10.5 takes its place; withdrawing
        // the 10.5 instead deletes nothing and the record stays. If no other run is left, the
        // select is empty and the player leaves the table.
        soci::statement record =
            (sql.prepare << "DELETE FROM records WHERE marca = :hash", soci::use(hash));
        if (filas(record) == 1)
            sql << "INSERT INTO records (nivel, jugador, marca, segundos, creado) "
                   "SELECT nivel, jugador, hash, segundos, creado FROM marcas "
                   "WHERE nivel = :nivel AND jugador = :jugador AND retirada = 0 "
                   "ORDER BY segundos, creado, hash LIMIT 1",
                soci::use(nivel), soci::use(jugador);
        tr.commit();
        return true;
    }

    std::optional<bool> denunciar(const std::string& hash, const std::string& jugador,
                                  const std::string& motivo, long long creado) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        long long hay = 0;
        // The same hash is bound three times, once for each placeholder. Withdrawn packs and runs
        // are counted too, so they can still be reported.
        sql << "SELECT (SELECT COUNT(*) FROM paquetes WHERE hash = :a) + "
               "(SELECT COUNT(*) FROM niveles WHERE hash = :b) + "
               "(SELECT COUNT(*) FROM marcas WHERE hash = :c)",
            soci::into(hay), soci::use(hash), soci::use(hash), soci::use(hash);
        if (hay == 0) return std::nullopt;
        // The primary key is (hash, jugador): a second report by the same player gives false and
        // the first motivo is kept.
        soci::statement st =
            (sql.prepare << "INSERT INTO denuncias (hash, jugador, motivo, creado) VALUES "
                            "(:hash, :jugador, :motivo, :creado) ON CONFLICT DO NOTHING",
             soci::use(hash), soci::use(jugador), soci::use(motivo), soci::use(creado));
        return filas(st) == 1;
    }

    void copiar(const std::string& destino) override {
        if (postgres_)
            throw std::runtime_error(
                "con PostgreSQL la copia se hace con pg_dump (docs/servidor.md)");
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        // SQLite makes this copy from one read snapshot, so the operation does not join the
        // writers' queue. It refuses to run inside a transaction, hence none is opened, and it
        // fails if the destination exists and is not empty.
        sql << "VACUUM INTO :destino", soci::use(destino);
    }

    // A token bucket: each turn costs one unit, and units come back evenly up to r.cuantas.
    // Reading and writing the bucket share one transaction, so two requests cannot both spend the
    // last unit.
    long long tomarTurno(const std::string& clave, const Ritmo& r, double ahora) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        soci::transaction tr(sql);
        const double fichas = fichasDe(sql, clave, r, ahora);
        // A refusal writes no new balance, so the refill goes on counting from the last turn taken
        // and asking repeatedly does not delay it. With 30 turns per 60 seconds (0.5 a second) and
        // 0.25 left, the wait is 0.75 / 0.5 = 1.5, rounded up to 2. As something is missing, the
        // result is at least 1 and is not confused with the 0 of success.
        if (fichas < 1) {
            tr.commit();
            return static_cast<long long>(std::ceil((1 - fichas) / porSegundo(r)));
        }
        dejarFichas(sql, clave, fichas - 1, ahora);
        // Now and then, the buckets nobody has used for longer than any takes to fill again:
        // full, they are the same as none.
        if (++turnos_ % PODA_RITMOS == 0) {
            const double antes = ahora - static_cast<double>(VIDA_CUBO_RITMO.count());
            sql << "DELETE FROM ritmos WHERE cuando < :antes", soci::use(antes);
        }
        tr.commit();
        return 0;
    }

    void devolverTurno(const std::string& clave, const Ritmo& r, double ahora) override {
        auto e = escritura();
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        soci::transaction tr(sql);
        const double fichas = fichasDe(sql, clave, r, ahora);
        // Capped at a full bucket: returning a turn to one that has refilled meanwhile, or whose
        // row was dropped and is created full again, adds nothing.
        dejarFichas(sql, clave, std::min<double>(r.cuantas, fichas + 1), ahora);
        tr.commit();
    }

  private:
    // A session of the pool, leased for one operation, with its prepared statements. When the
    // operation fails with the connection gone (PostgreSQL restarted, say) it connects again as
    // the failure leaves, its statements dropped with the old connection: that request failed,
    // the next ones work.
    class Prestada {
      public:
        // Leasing waits until some position is free. The count of exceptions in flight is noted
        // now so that the destructor can tell a failure of this operation from one that was
        // already under way.
        explicit Prestada(AlmacenSoci& a)
            : a_(a), pos_(a.pool_.lease()), sql(a.pool_.at(pos_)),
              excepciones_(std::uncaught_exceptions()) {}
        // The transaction and statements an operation declares after its lease are already
        // destroyed when this runs, so any rollback has been attempted on the old connection
        // before it is replaced.
        ~Prestada() {
            if (std::uncaught_exceptions() > excepciones_ && !sql.is_connected()) {
                // Dropped before reconnecting, while the session they were prepared on still has
                // its old state; preparadas() makes them anew at the next lease of this position.
                a_.preparadas_[pos_].reset();
                // Nothing may escape from here: a second exception leaving a destructor during
                // unwinding would end the process.
                try {
                    sql.reconnect();
                } catch (const std::exception&) {
                    // Still down: the next request tries again.
                }
            }
            // Reached on success and on failure alike; a position not given back would be lost to
            // the pool for good.
            a_.pool_.give_back(pos_);
        }
        // A copy would give the same position back twice.
        Prestada(const Prestada&) = delete;
        Prestada& operator=(const Prestada&) = delete;
        // No lock is needed around the slot: only the holder of the lease on pos_ touches it.
        Preparadas& preparadas() {
            auto& p = a_.preparadas_[pos_];
            if (!p) p = std::make_unique<Preparadas>(sql);
            return *p;
        }

      private:
        AlmacenSoci& a_;
        // Must stay declared before sql, whose initialiser looks the session up by this position.
        std::size_t pos_;

      public:
        soci::session& sql;

      private:
        int excepciones_;
    };

    static double porSegundo(const Ritmo& r) {
        // The cast keeps the division from being done in integers: 30 turns per 60 seconds is 0.5,
        // not 0.
        return r.cuantas / static_cast<double>(r.cada.count());
    }

    // The bucket's turns at `ahora`, refilled evenly since it was last used (a new one is full),
    // its row held until the transaction ends so that no other server counts it meanwhile.
    double fichasDe(soci::session& sql, const std::string& clave, const Ritmo& r, double ahora) {
        const double lleno = r.cuantas;
        double fichas = 0, cuando = 0;
        // On an existing bucket the update sets cuando to itself, which changes nothing but makes
        // RETURNING give the stored row and, on PostgreSQL, locks it; DO NOTHING would return no
        // row. A new bucket returns the full balance and the present time just inserted.
        sql << "INSERT INTO ritmos (clave, fichas, cuando) VALUES (:clave, :fichas, :cuando) "
               "ON CONFLICT (clave) DO UPDATE SET cuando = ritmos.cuando "
               "RETURNING fichas, cuando",
            soci::use(clave), soci::use(lleno), soci::use(ahora), soci::into(fichas),
            soci::into(cuando);
        // Clocks of two machines may differ a little: time never runs backwards for a bucket.
        const double pasado = std::max(0.0, ahora - cuando);
        // With a capacity of 30 at 0.5 a second, a bucket left at 4 holds 9 after 10 seconds;
        // after 100 it would reach 54 and is cut to 30.
        return std::min(lleno, fichas + pasado * porSegundo(r));
    }

    // Call it after fichasDe in the same transaction, which ensures that the row exists and is
    // held. cuando only moves forward: if it is 100 and a slower clock says 98, it stays at 100,
    // so those two seconds are not credited again later.
    void dejarFichas(soci::session& sql, const std::string& clave, double fichas, double ahora) {
        sql << "UPDATE ritmos SET fichas = :fichas, "
               "cuando = CASE WHEN cuando < :ahora THEN :despues ELSE cuando END "
               "WHERE clave = :clave",
            soci::use(fichas), soci::use(ahora), soci::use(ahora), soci::use(clave);
    }

    // The order of the columns must match the into lists in catalogo and paquete. It ends before
    // the WHERE so that each can add its own, and catalogo sorts by the aliases. Each count is a
    // subquery of its own, as joining them all would multiply the rows. A player with records on
    // three of the pack's levels counts once.
    static constexpr const char* SELECT_RESUMEN =
        "SELECT p.hash, p.nombre, j.nombre, p.creado, "
        "(SELECT COUNT(*) FROM paquete_niveles pn WHERE pn.paquete = p.hash) AS niveles, "
        "(SELECT COUNT(*) FROM paquete_niveles pn JOIN marcas m ON m.nivel = pn.nivel "
        "WHERE pn.paquete = p.hash AND m.retirada = 0) AS terminadas, "
        "(SELECT COUNT(DISTINCT r.jugador) FROM paquete_niveles pn JOIN records r "
        "ON r.nivel = pn.nivel WHERE pn.paquete = p.hash) AS jugadores "
        "FROM paquetes p JOIN jugadores j ON j.clave = p.autor";

    // SQLite takes one writer at a time: this process's writers queue here rather than meet
    // SQLite's lock. PostgreSQL needs no queue.
    std::unique_lock<std::mutex> escritura() {
        // The default-made lock owns no mutex, so on PostgreSQL the caller's guard does nothing
        // when it goes out of scope.
        return postgres_ ? std::unique_lock<std::mutex>() : std::unique_lock<std::mutex>(cola_);
    }

    // The query must select a single text column and have a single placeholder, for the hash.
    std::optional<std::string> datos(const std::string& consulta, const std::string& hash) {
        Prestada prestada(*this);
        soci::session& sql = prestada.sql;
        std::string d;
        sql << consulta, soci::into(d), soci::use(hash);
        if (!sql.got_data()) return std::nullopt;
        return d;
    }

    // Runs inside the caller's transaction and, on SQLite, under its place in the queue; it opens
    // and commits nothing itself.
    MarcaGuardada insertarMarca(Prestada& prestada, const MarcaNueva& m) {
        Preparadas& p = prestada.preparadas();
        p.m = m;
        MarcaGuardada g;
        g.nueva = filas(p.marca) == 1;
        // A run already stored, withdrawn ones included, leaves the records alone, so sending it
        // again cannot restore a withdrawn time.
        if (!g.nueva) return g;
        // The upsert touches a row when the player had no time on this level or when the new one
        // is strictly lower. Against a record of 12.50, a run of 12.48 gives true and another of
        // 12.50 gives false, so the earlier run keeps the place.
        g.mejor = filas(p.record) == 1;
        return g;
    }

    // Nothing when no level has that hash.
    std::optional<NivelDePaquete> leerNivel(Prestada& prestada, const std::string& hash,
                                            long long maximo) {
        Preparadas& p = prestada.preparadas();
        p.hash = hash;
        p.maximo = maximo;
        // Emptied because the statement fills only some fields; the rest must reach the caller
        // with their defaults.
        p.n = {};
        p.indF = p.indS = soci::i_null;
        std::optional<NivelDePaquete> n;
        recorrer(p.nivel, [&] { n = p.n; });
        if (!n) return std::nullopt;
        n->hash = hash;
        if (p.indF == soci::i_ok) n->par.fotogramas = p.f;
        if (p.indS == soci::i_ok) n->par.segundos = p.sg;
        // Uses the hash and maximo set above. It runs after the level's own query has been read to
        // its end, and a level without times leaves the list empty.
        recorrer(p.records, [&] { n->records.push_back(p.r); });
        return n;
    }

    void migrar() {
        soci::session& sql = pool_.at(0);
        // All the missing migrations and their version rows go in one transaction: if a statement
        // fails, the database stays at the version it had and the constructor throws.
        soci::transaction tr(sql);
        // Two servers starting on one PostgreSQL migrate one after the other.
        if (postgres_) sql << "SELECT pg_advisory_xact_lock(20260418)";
        sql << "CREATE TABLE IF NOT EXISTS esquema (version BIGINT PRIMARY KEY)";
        long long version = 0;
        // MAX over an empty table gives one row with NULL, which stands for version 0: nothing
        // applied yet.
        soci::indicator ind = soci::i_null;
        sql << "SELECT MAX(version) FROM esquema", soci::into(version, ind);
        if (ind != soci::i_ok) version = 0;
        // An older program must not write to a schema it does not know, so it refuses to start.
        if (version > static_cast<long long>(MIGRACIONES.size()))
            throw std::runtime_error("la base es de la versión " + std::to_string(version) +
                                     " del esquema, más nueva que este servidor");
        // Version n means that the first n entries are applied. With version 2 and four entries,
        // indexes 2 and 3 run and are recorded as versions 3 and 4.
        for (std::size_t v = static_cast<std::size_t>(version); v < MIGRACIONES.size(); ++v) {
            for (const std::string& orden : MIGRACIONES[v])
                sql << orden;
            const long long nueva = static_cast<long long>(v) + 1;
            sql << "INSERT INTO esquema (version) VALUES (:v)", soci::use(nueva);
        }
        tr.commit();
    }

    // Every this many turns taken, the old buckets are dropped.
    static constexpr unsigned PODA_RITMOS = 1024;

    bool postgres_;
    soci::connection_pool pool_;
    // Declared after pool_ so that it is destroyed first, the statements going before the sessions
    // they were prepared on.
    std::vector<std::unique_ptr<Preparadas>> preparadas_; // by pool position, made on first use
    std::mutex cola_;
    // Atomic because on PostgreSQL several threads take turns at once, without the queue. It
    // counts this process's turns only and starts again from 0 with it.
    std::atomic<unsigned> turnos_{0};
};
} // namespace

// The caller owns the store. Failures to open the database or to migrate it come out as
// exceptions, not as a null pointer. More threads than conexiones still work, but the extra ones
// wait for a session.
std::unique_ptr<Almacen> abrirAlmacen(const std::string& base, std::size_t conexiones) {
    return std::make_unique<AlmacenSoci>(base, conexiones);
}
