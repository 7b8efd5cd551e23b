// The record tables' fetching and reading.
#include "intercambio/records.h"

#include <cmath>
#include <system_error>

#include "intercambio/http.h"

// Takes a record's seconds out of an answer and fills one slot per level from a single background
// thread. The thread walks the hashes in order and stores each result under the mutex, which also
// guards the stop flag, while readers copy the slots at any moment. A failed fetch or unreadable
// table leaves its slot empty and the walk goes on.
std::optional<double> segundosDelRecord(const ValorJson& tabla) {
    const ValorJson* marcas = tabla.campo("marcas");
    if (marcas == nullptr || marcas->tipo != ValorJson::Tipo::Lista || marcas->lista.empty())
        return std::nullopt;
    const ValorJson* s = marcas->lista.front().campo("segundos");
    if (s == nullptr || s->tipo != ValorJson::Tipo::Numero || !std::isfinite(s->numero) ||
        s->numero < 0)
        return std::nullopt;
    return s->numero;
}

RecordsEnSegundoPlano::RecordsEnSegundoPlano(Servidor s, std::vector<std::string> h)
    : servidor(std::move(s)), hashes(std::move(h)), segundos(hashes.size()) {
    try {
        hilo = std::thread([this] {
            // Asked between tables and, through transferirRed, during one, so a stop need not wait
            // for a whole download.
            const auto seguir = [this](std::uint64_t, std::uint64_t) {
                std::lock_guard bloqueo(cerrojo);
                return !parar;
            };
            for (std::size_t k = 0; k < hashes.size(); ++k) {
                if (hashes[k].empty()) continue;
                if (!seguir(0, 0)) return;
                PeticionRed p = peticionA(servidor, "/api/v1/niveles/" + hashes[k] + "/marcas");
                p.maximo = 1u << 20;
                const RespuestaRed r = transferirRed(p, seguir);
                if (!r.bien() || r.estado < 200 || r.estado > 299) continue;
                const auto tabla = leerJson(std::string_view(
                    reinterpret_cast<const char*>(r.cuerpo.data()), r.cuerpo.size()));
                if (!tabla) continue;
                const std::optional<double> record = segundosDelRecord(*tabla);
                // Locked only once the transfer is over: seguir takes this same non-recursive
                // mutex.
                std::lock_guard bloqueo(cerrojo);
                segundos[k] = record;
            }
        });
    } catch (const std::system_error&) {
        // No threads here (the browser's build): no records shown.
    }
}

RecordsEnSegundoPlano::~RecordsEnSegundoPlano() {
    {
        // The lock must be released before the join, because the thread needs it to see parar.
        std::lock_guard bloqueo(cerrojo);
        parar = true;
    }
    if (hilo.joinable()) hilo.join();
}

void RecordsEnSegundoPlano::esperar() {
    if (hilo.joinable()) hilo.join();
}

std::vector<std::optional<double>> RecordsEnSegundoPlano::leidos() {
    std::lock_guard bloqueo(cerrojo);
    return segundos;
}
