// A player's level pack: which level files it holds, each one tried with the game's own loader
// before any window opens, its name, and the progress file kept for it in the player's folder.
#include "data/paquete.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "nucleo/carpeta_paquete.h"
#include "nucleo/motivo_sistema.h"
#include "data/nivel.h"
#include "plataforma/carpetas.h"
#include "nucleo/ruta.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* ERROR_ABRIR_NIVEL = "ERROR AL ABRIR ARCHIVO"; // the loader's own message

[[noreturn]] void rechazar(const std::string& ruta, const std::string& motivo) {
    throw ErrorFatal("No se puede jugar " + ruta + ": " + motivo);
}

// While a level is tried, the loader's own line for a cut file stays out of the player's sight:
// the refusal says it in its one line.
class SinErrores {
  public:
    SinErrores() : anterior(std::cerr.rdbuf(descartado.rdbuf())) {}
    ~SinErrores() { std::cerr.rdbuf(anterior); }
    SinErrores(const SinErrores&) = delete;
    SinErrores& operator=(const SinErrores&) = delete;

  private:
    std::ostringstream descartado;
    std::streambuf* anterior;
};

// Each level through the game's own loader; the context is left as start-up expects it.
void probarNiveles(Juego& juego) {
    for (int n = 1; n <= juego.paquete.numNiveles; ++n) {
        const std::string& archivo = juego.paquete.niveles[n - 1];
        try {
            SinErrores silencio;
            cargarNivel(juego, n);
        } catch (const ErrorFatal& e) {
            if (std::string_view(e.what()).starts_with(ERROR_ABRIR_NIVEL))
                rechazar(archivo, "no se puede abrir");
            rechazar(archivo, "no es un nivel que el juego pueda cargar (cortado o dañado)");
        }
    }
    juego.partida.nivel = {};
    juego.partida.nivelActual = NIVEL_NINGUNO;
    juego.partida.nPantalla = 1;
}

// The levels of a folder: archivonivel0.dat and the ones after it, with no gap and no fifth.
// A level past the fourth is named before any other fault, then the missing first level, then
// the first gap.
void leerCarpeta(Paquete& paquete, const fs::path& carpeta) {
    const CarpetaPaquete leida = leerCarpetaPaquete(carpeta);
    const NumerosCarpeta& leidos = leida.leidos;
    if (leidos.error)
        rechazar(carpeta.string(), leidos.alAbrir ? "no se puede leer la carpeta (" +
                                                        motivoSistema(leidos.error.value()) + ")"
                                                  : "no se puede leer la carpeta");
    const ReglaPaquete& regla = leida.regla;
    if (!regla.valido()) {
        const auto deMas = std::find_if(regla.faltas.begin(), regla.faltas.end(),
                                        [](auto f) { return f.tipo == TipoFaltaPaquete::DeMas; });
        const FaltaPaquete falta = deMas != regla.faltas.end() ? *deMas : regla.faltas.front();
        const std::string archivo = (carpeta / nombreNivelPaquete(falta.nivel)).string();
        switch (falta.tipo) {
        case TipoFaltaPaquete::DeMas:
            rechazar(archivo, "el juego tiene cuatro niveles, de " + nombreNivelPaquete(0) + " a " +
                                  nombreNivelPaquete(NUM_NIVELES - 1));
        case TipoFaltaPaquete::SinPrimero:
            rechazar(carpeta.string(), "falta " + nombreNivelPaquete(0) + ", el primer nivel");
        case TipoFaltaPaquete::Hueco:
            rechazar(archivo, "falta " + nombreNivelPaquete(regla.seguidos) +
                                  " antes que él (los niveles van seguidos desde 0)");
        }
    }
    paquete.numNiveles = regla.seguidos;
    for (int k = 0; k < NUM_NIVELES; ++k)
        paquete.niveles[k] = k < regla.seguidos ? (carpeta / nombreNivelPaquete(k)).string() : "";
    paquete.nombre = leida.nombre;
}

// One file per pack, named after the pack (see clavePaquete).
std::string archivoProgreso(const fs::path& paquete) {
    return carpetaProgresoJuego() + archivoProgresoPaquete(paquete);
}
} // namespace

void abrirPaquete(Juego& juego, const std::string& ruta) {
    std::error_code error;
    const fs::path absoluta = fs::absolute(rutaDe(ruta), error);
    if (error) rechazar(ruta, motivoSistema(error.value()));
    const fs::file_status estado = fs::status(absoluta, error);
    if (!fs::exists(estado)) {
        if (error && error != std::errc::no_such_file_or_directory)
            rechazar(ruta, "no se puede leer (" + motivoSistema(error.value()) + ")");
        rechazar(ruta, "no existe");
    }
    // The same pack reached through a link or another path keeps the same progress.
    const fs::path propia = fs::canonical(absoluta, error);
    if (error) rechazar(ruta, "no se puede leer (" + motivoSistema(error.value()) + ")");

    Paquete& paquete = juego.paquete;
    paquete.propio = true;
    if (fs::is_directory(estado)) {
        leerCarpeta(paquete, propia);
    } else {
        paquete.niveles[0] = propia.string();
        for (int k = 1; k < NUM_NIVELES; ++k)
            paquete.niveles[k].clear();
        paquete.numNiveles = 1;
        paquete.nombre.clear();
    }
    paquete.progreso = archivoProgreso(propia);
    probarNiveles(juego);
}
