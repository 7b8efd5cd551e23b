// The exchange's links and runs in the game: nothing here waits on the network; the download
// and the sending run on threads of their own and a frame only reads how far they are.
#include "shell/intercambio_partida.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "base/juego.h"
#include "base/pantalla.h"
#include "data/paquete.h"
#include "data/nivel.h"
#include "data/progreso.h"
#include "data/tiempos.h"
#include "gameplay/fantasma.h"
#include "intercambio/cola_marcas.h"
#include "intercambio/credenciales.h"
#include "intercambio/error.h"
#include "intercambio/records.h"
#include "nucleo/archivo_pequeno.h"
#include "nucleo/errores.h"
#include "nucleo/ruta.h"
#include "nucleo/sha256.h"
#include "plataforma/carpetas.h"
#include "shell/repeticion_partida.h"

namespace {
// Carries a link from the command line to a level in play, and a finished run back to its
// exchange. abrirEnlace opens a pack at once or returns a download, whose result
// abrirPaqueteDescargado installs; abrirRival then starts the run's level and ponerRival makes
// that run the ghost. The state they share is in juego.intercambio. prepararIntercambio sets
// servidor there from the open pack, and both recogerRecords and enviarMejor do nothing without
// it, so it has to run after the pack is open and before them.
constexpr int TAMANO_TEXTO = 40;
constexpr int TAMANO_AYUDA = 30;

void centrado(const std::string& texto, int y, int tamano, Color color) {
    const int ancho = MeasureText(texto.c_str(), tamano);
    DrawText(texto.c_str(), (static_cast<int>(ANCHO_REFERENCIA) - ancho) / 2, y, tamano, color);
}

// Creates the sender on the first call and keeps it on later ones, so a start-up queue and a new
// best share one object.
void arrancarEnvios(Juego& juego) {
    if (!juego.intercambio.envios)
        juego.intercambio.envios = std::make_shared<EnviosEnSegundoPlano>(
            carpetaDatosJugador(), carpetaConfiguracionJugador());
}
} // namespace

// Only the argument's letters are lowered, so ESQUEMA_ENLACE itself must be lower case: 'P' (80)
// becomes 80 + 32 = 112, 'p'. The size test comes first because std::equal would otherwise read
// past a shorter argument.
bool esEnlaceJuego(const std::string& argumento) {
    return argumento.size() >= ESQUEMA_ENLACE.size() &&
           std::equal(ESQUEMA_ENLACE.begin(), ESQUEMA_ENLACE.end(), argumento.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b + 32 : b); });
}

std::unique_ptr<DescargaEnCurso> abrirEnlace(Juego& juego, const std::string& texto) {
    const LecturaEnlace e = leerEnlace(texto);
    if (!e.enlace) throw ErrorUso("enlace no válido " + citado(texto) + ": " + e.motivo);
    const std::string datos = carpetaDatosJugador();
    const Servidor s = e.enlace->servidor;
    const std::string hash = e.enlace->hash;
    // The lambda captures datos, s and hash by value, since the download goes on after this
    // function and its locals are gone.
    if (e.enlace->tipo == TipoEnlace::Marca)
        return std::make_unique<DescargaEnCurso>([datos, s, hash](const AlAvanzar& avance) {
            return descargarMarcaParaCorrer(datos, s, hash, avance);
        });
    const std::string carpeta = carpetaPaqueteDescargado(datos, s, hash);
    if (origenDePaquete(carpeta)) {
        abrirPaquete(juego, carpeta);
        return nullptr;
    }
    return std::make_unique<DescargaEnCurso>([datos, s, hash](const AlAvanzar& avance) {
        return MarcaParaCorrer{descargarPaquete(datos, s, hash, avance), 0, {}};
    });
}

void abrirPaqueteDescargado(Juego& juego, const MarcaParaCorrer& hecho) {
    abrirPaquete(juego, hecho.carpeta);
    leerProgreso(juego); // the window opened with the shipped levels' progress
    if (!hecho.marca.empty()) juego.intercambio.rival = decodificarRepeticion(hecho.marca, "marca");
}

void abrirRival(Juego& juego) {
    if (!juego.intercambio.rival) return;
    const int n = juego.intercambio.rival->nivel;
    // Levels count from 1, so a pack of 5 accepts 1 to 5; the number comes from the run and has
    // not been checked against this pack before.
    if (n < 1 || n > juego.paquete.numNiveles)
        throw ErrorFatal("La marca es del nivel " + std::to_string(n) +
                         ", que su paquete no tiene");
    // The clock on for this run alone (the setting is not saved), its times read at once: the
    // run starts in play.
    juego.tiempos.reloj = true;
    prepararTiempos(juego);
    cargarNivel(juego, n);
    juego.escenas.jugando = true;
    // Comes after the clock is switched on: empezarNivel asks ponerRival for the ghost, and that
    // refuses while reloj is false.
    empezarNivel(juego);
}

// False sends empezarNivel on to the stored best's ghost, also when empezarFantasma leaves no
// ghost. The rival is kept, so starting its level again races it again.
bool ponerRival(Juego& juego) {
    const auto& rival = juego.intercambio.rival;
    if (!rival || rival->nivel != juego.partida.nivelActual || !juego.tiempos.reloj) return false;
    empezarFantasma(juego, *rival);
    return juego.tiempos.fantasma != nullptr;
}

void prepararIntercambio(Juego& juego) {
    if (juego.paquete.propio && !juego.paquete.niveles[0].empty()) {
        const std::string carpeta = rutaDe(juego.paquete.niveles[0]).parent_path().string();
        if (const auto origen = origenDePaquete(carpeta))
            juego.intercambio.servidor = origen->servidor;
    }
    std::error_code error;
    const std::string datos = carpetaDatosJugador();
    // For a missing folder is_empty returns false and sets error, which alone would look like a
    // queue with runs in it; !error must therefore be tested after the call.
    if (!datos.empty() && !std::filesystem::is_empty(rutaDe(datos) / CARPETA_ENVIOS, error) &&
        !error)
        arrancarEnvios(juego);
}

void recogerRecords(Juego& juego) {
    auto& intercambio = juego.intercambio;
    if (!intercambio.servidor) return;
    if (!intercambio.tablas) {
        // Each level by its file's bytes, as the exchange names it.
        std::vector<std::string> hashes(NUM_NIVELES);
        // A level that cannot be read keeps its empty slot, so position k still stands for level k
        // + 1.
        for (int k = 0; k < NUM_NIVELES && k < juego.paquete.numNiveles; ++k) {
            const Lectura nivel = leerArchivoEntero(juego.paquete.niveles[k], 1u << 20);
            if (nivel.fallo == Lectura::Fallo::Ninguno) hashes[k] = sha256Hex(nivel.bytes);
        }
        intercambio.tablas =
            std::make_shared<RecordsEnSegundoPlano>(*intercambio.servidor, std::move(hashes));
    }
    // Copied on each call, as more records may have arrived since the last; leidos() must hold at
    // least NUM_NIVELES entries.
    const std::vector<std::optional<double>> leidos = intercambio.tablas->leidos();
    for (int k = 0; k < NUM_NIVELES; ++k)
        intercambio.records[k] = leidos[k];
}

void dibujarDescarga(Juego& juego, const DescargaEnCurso::Estado& estado) {
    std::string linea = "Descargando el paquete";
    if (estado.avance.archivos > 0)
        linea += ": archivo " + std::to_string(estado.avance.archivo) + " de " +
                 std::to_string(estado.avance.archivos);
    // The test keeps a total of zero out of the division. Multiplying first matters with whole
    // numbers: 1500 of 4000 gives 37, where dividing first would give 0.
    if (estado.avance.total > 0)
        linea += ", " + std::to_string(estado.avance.bytes * 100 / estado.avance.total) + " %";
    linea += "...";
    empezarFotograma(juego);
    ClearBackground(RAYWHITE);
    centrado(linea, static_cast<int>(ALTO_REFERENCIA) / 2 - TAMANO_TEXTO / 2, TAMANO_TEXTO, BLACK);
    presentarFotograma(juego);
}

bool dibujarFalloDescarga(Juego& juego, const std::string& mensaje) {
    empezarFotograma(juego);
    ClearBackground(RAYWHITE);
    // What failed on one line, why on the next.
    const std::size_t corte = mensaje.find(": ");
    // With a text size of 40 the lines start 80 above the middle, 20 above it (y + 60) and 80
    // below it (y + 160).
    const int y = static_cast<int>(ALTO_REFERENCIA) / 2 - 2 * TAMANO_TEXTO;
    centrado(mensaje.substr(0, corte), y, TAMANO_TEXTO, MAROON);
    // Only the first ": " splits, so "a: b: c" shows "a" and then "b: c". Without one, substr has
    // already drawn the whole message above.
    if (corte != std::string::npos)
        centrado(mensaje.substr(corte + 2), y + TAMANO_TEXTO * 3 / 2, TAMANO_AYUDA, MAROON);
    centrado("Pulsa ENTER o ESC para salir.", y + 4 * TAMANO_TEXTO, TAMANO_AYUDA, DARKGRAY);
    presentarFotograma(juego);
    return IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_ESCAPE) ||
           IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
}

void enviarMejor(Juego& juego, int n) {
    if (!juego.intercambio.servidor || n < 1 || n > juego.paquete.numNiveles) return;
    const Servidor& s = *juego.intercambio.servidor;
    // Without a credential for this server nothing is queued, and no sender is started.
    if (!leerCredencial(carpetaConfiguracionJugador(), s)) return;
    const Lectura nivel = leerArchivoEntero(juego.paquete.niveles[n - 1], 1u << 20);
    if (nivel.fallo != Lectura::Fallo::Ninguno) return;
    // A run that cannot be queued is reported and dropped, and play goes on; only ErrorIntercambio
    // is caught here.
    try {
        encolarMarca(carpetaDatosJugador(), s, sha256Hex(nivel.bytes),
                     codificarRepeticion(juego.tiempos.carrera.recorrido));
    } catch (const ErrorIntercambio& e) {
        std::cerr << e.what() << "\n";
        return;
    }
    // The run is queued before the sender is told of it, and arrancarEnvios comes first because
    // envios may still be null.
    arrancarEnvios(juego);
    juego.intercambio.envios->avisar();
}
