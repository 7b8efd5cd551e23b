// A scenario: a scratch folder with its own assets/, the stand-in reset, and standard output
// and standard error captured (with the points where each was flushed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "nucleo/formato_nivel.h"
#include "raylib.h"
#include "raylib_falso.h"

struct Juego;

namespace falso {

// Captures what a stream receives and where it was flushed.
class Captura : public std::stringbuf {
  public:
    std::vector<std::size_t> vaciados; // text length at each flush
  protected:
    int sync() override {
        vaciados.push_back(str().size());
        return 0;
    }
};

// A file's own details (a link's, not its target's); a failure to read them fails the test.
struct stat estadoDe(const char* ruta);

std::vector<std::uint8_t> bytesProgreso(std::int32_t a, std::int32_t b, std::int32_t c,
                                        std::int32_t d);
// A level file: the count, the platform corners and the flag corner.
std::vector<std::uint8_t> bytesNivel(const std::vector<Vector2>& plataformas, Vector2 bandera);
std::vector<std::uint8_t> bytesNivel(const Nivel& nivel);
std::vector<std::uint8_t> bytesNivel(std::int32_t cuenta, const std::vector<Vector2>& plataformas,
                                     Vector2 bandera);

// For as long as it lives, the process goes by this name, as if started by it: usage lines and
// messages name the program as it was started (plataforma/nombre_programa.h).
class ComoPrograma {
  public:
    explicit ComoPrograma(const char* nombre);
    ~ComoPrograma();
    ComoPrograma(const ComoPrograma&) = delete;
    ComoPrograma& operator=(const ComoPrograma&) = delete;

  private:
    char* anterior;
};

class Escenario : public ::testing::Test {
  protected:
    Escenario();
    ~Escenario() override; // where Juego is complete
    void SetUp() override;
    void TearDown() override;

    void escribir(const std::string& ruta, const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> leer(const std::string& ruta);
    bool existe(const std::string& ruta);
    void borrar(const std::string& ruta);

    // Runs the whole game through its entry routine; returns the exit status.
    int ejecutar();
    // The same, with a context the test can look into while it runs (and after a fatal end).
    int ejecutar(std::unique_ptr<Juego> juego);
    // Runs until the frame limit stops it in frame n: the way out is not what such tests check.
    void correrHasta(int n);
    void correrHasta(int n, std::unique_ptr<Juego> juego);

    std::string salida() const { return salidaEstandar.str(); }
    std::string errores() const { return errorEstandar.str(); }

    Guion& guion() { return estado().guion; }

    std::filesystem::path carpeta;
    std::filesystem::path anterior;
    Captura salidaEstandar, errorEstandar;
    std::streambuf* coutAnterior = nullptr;
    std::streambuf* cerrAnterior = nullptr;
    std::vector<std::unique_ptr<Juego>> abandonados;  // contexts left by fatal ends
    std::vector<std::string> argumentos;              // the game's command line, for ejecutar
    std::optional<std::string> configuracionAnterior; // XDG_CONFIG_HOME before the scenario
    std::optional<std::string> datosAnteriores;       // XDG_DATA_HOME before the scenario
};

} // namespace falso
