// The exchange's record for each level of the pack in play: every level's record table fetched
// once, on a thread of its own, so a frame only reads what has come (nothing on a failure).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "nucleo/enlace.h"
#include "nucleo/json.h"

// The record holder's seconds in a record table's answer (GET /api/v1/niveles/HASH/marcas), or
// none when the table is empty or is not one.
std::optional<double> segundosDelRecord(const ValorJson& tabla);

class RecordsEnSegundoPlano {
  public:
    // One table for each level's hash, in order; an empty hash is a level with none to fetch.
    RecordsEnSegundoPlano(Servidor servidor, std::vector<std::string> hashes);
    ~RecordsEnSegundoPlano(); // cancels the table being fetched
    RecordsEnSegundoPlano(const RecordsEnSegundoPlano&) = delete;
    RecordsEnSegundoPlano& operator=(const RecordsEnSegundoPlano&) = delete;
    // Until every table has come or failed (for tests that look at what follows).
    void esperar();
    // Each level's record as far as it has come.
    std::vector<std::optional<double>> leidos();

  private:
    Servidor servidor;
    std::vector<std::string> hashes;
    std::mutex cerrojo;
    std::vector<std::optional<double>> segundos;
    bool parar = false;
    std::thread hilo;
};
