// The settings, bests and pars files as the game uses them: read when the clock is first on,
// written through the game's one safe replace, and never fatal.
#include "data/tiempos.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "base/juego.h"
#include "data/calculo_pares.h"
#include "data/nivel.h"
#include "data/progreso.h"
#include "nucleo/ajustes.h"
#include "nucleo/ruta.h"
#include "nucleo/reemplazo.h"
#include "plataforma/carpetas.h"

namespace {
void avisar(const std::exception& e) {
    std::cerr << e.what() << std::endl;
}

void guardarAjustes(const Juego& juego) {
    const std::string ruta = archivoAjustesJuego();
    if (ruta.empty()) return;
    try {
        Ajustes a;
        a.reloj = juego.tiempos.reloj;
        a.controles = juego.controles;
        escribirAjustes(ruta, a);
    } catch (const ErrorAjustes& e) {
        avisar(e);
    }
}

// A damaged bests file is reported and set aside; the next best starts a new one.
void leerMejoresJuego(Juego& juego) {
    const std::string ruta = archivoMejores(lugarDelProgreso(juego.paquete));
    try {
        juego.tiempos.mejores = leerMejores(ruta);
    } catch (const ErrorMejores& e) {
        juego.tiempos.mejores = {};
        const std::string apartado = apartarMejores(ruta);
        std::cerr << e.what();
        if (!apartado.empty()) std::cerr << "; queda aparte como \u00ab" << apartado << "\u00bb";
        std::cerr << std::endl;
    }
}

Pares leerParesDe(const std::string& ruta) {
    try {
        return leerPares(ruta);
    } catch (const ErrorPares& e) {
        avisar(e);
        return {};
    }
}
} // namespace

std::string archivoAjustesJuego() {
    const std::string carpeta = carpetaConfiguracionJugador();
    return carpeta.empty() ? "" : carpeta + "/" + ARCHIVO_AJUSTES;
}

void leerAjustesJuego(Juego& juego) {
    const std::string ruta = archivoAjustesJuego();
    if (ruta.empty()) return;
    try {
        const Ajustes a = leerAjustes(ruta);
        juego.tiempos.reloj = a.reloj;
        juego.controles = a.controles;
    } catch (const ErrorAjustes& e) {
        avisar(e);
        juego.tiempos.reloj = false;
        juego.controles = {};
    }
}

void alternarReloj(Juego& juego) {
    juego.tiempos.reloj = !juego.tiempos.reloj;
    guardarAjustes(juego);
    prepararTiemposConReloj(juego);
}

void cambiarControles(Juego& juego, const Controles& controles) {
    juego.controles = controles;
    guardarAjustes(juego);
}

void prepararTiempos(Juego& juego) {
    if (juego.tiempos.tiemposLeidos) return;
    juego.tiempos.tiemposLeidos = true;
    leerMejoresJuego(juego);
    const Pares enviados = leerParesDe(ARCHIVO_PARES_ENVIADOS); // beside the shipped levels
    const Pares propios = leerParesDe(archivoParesPropios(carpetaProgresoJuego()));
    std::vector<NivelPorResolver> porResolver;
    for (int k = 0; k < juego.paquete.numNiveles; ++k) {
        const std::string& archivo = archivoNivel(juego.paquete, k + 1);
        try {
            juego.tiempos.sumasNiveles[k] = sumaArchivo(archivo);
        } catch (const ErrorRepeticion&) {
            continue; // a level that cannot be read now has no par either
        }
        const std::uint32_t suma = juego.tiempos.sumasNiveles[k];
        if (auto p = enviados.find(suma); p != enviados.end()) {
            juego.tiempos.pares[k] = p->second;
        } else if (auto q = propios.find(suma); q != propios.end()) {
            juego.tiempos.pares[k] = q->second;
        } else {
            // The level as the solver takes it: as the game loads it.
            Nivel nivel;
            int error = 0;
            if (!leerArchivoNivel(archivo, nivel, error)) continue;
            juego.tiempos.pares[k] = PAR_PENDIENTE;
            porResolver.push_back({k, suma, std::move(nivel)});
        }
    }
    if (porResolver.empty()) return;
    juego.tiempos.calculoPares = std::make_shared<CalculoPares>(std::move(porResolver));
    // With no thread (the browser's build) those levels show no par rather than wait for one.
    if (!juego.tiempos.calculoPares->enMarcha())
        for (int& par : juego.tiempos.pares)
            if (par == PAR_PENDIENTE) par = SIN_PAR;
}

void prepararTiemposConReloj(Juego& juego) {
    if (juego.tiempos.reloj) prepararTiempos(juego);
}

void recogerPares(EstadoTiempos& tiempos) {
    if (!tiempos.calculoPares) return;
    const std::vector<ParResuelto> nuevos = tiempos.calculoPares->tomar();
    if (nuevos.empty()) return;
    const std::string ruta = archivoParesPropios(carpetaProgresoJuego());
    Pares propios = leerParesDe(ruta);
    for (const ParResuelto& p : nuevos) {
        if (tiempos.sumasNiveles[p.indice] == p.sumaNivel) tiempos.pares[p.indice] = p.fotogramas;
        propios[p.sumaNivel] = p.fotogramas;
    }
    try {
        escribirParesPropios(ruta, propios);
    } catch (const ErrorPares& e) {
        avisar(e);
    }
}

void guardarMejor(Juego& juego, int n) {
    const std::string progreso = lugarDelProgreso(juego.paquete);
    std::error_code ignorado; // a folder that cannot be made fails the writes below
    std::filesystem::create_directories(rutaDe(carpetaDe(progreso)), ignorado);
    // The run first: a bests file never names a time whose run is not kept.
    try {
        escribirRepeticion(archivoMejorRepeticion(progreso, n), juego.tiempos.carrera.recorrido);
        Mejores nuevos = juego.tiempos.mejores;
        nuevos.niveles[n - 1] = {true, juego.tiempos.carrera.recorrido.sumaNivel,
                                 juego.tiempos.carrera.segundos};
        escribirMejores(archivoMejores(progreso), nuevos);
        juego.tiempos.mejores = nuevos;
    } catch (const ErrorFatal& e) {
        avisar(e);
    }
}
