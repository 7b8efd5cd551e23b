// Shared by the gameplay scenarios: reaching a playing frame from the menus, and a
// snapshot of the game context taken each time a frame is presented.
#pragma once

#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"

namespace partida {

inline constexpr Vector2 CENTRO_JUGAR = lugares::SOBRE_JUGAR;
using lugares::BOTON_NIVEL;
inline constexpr const char* ARCHIVO_NIVEL_1 = "assets/archivonivel0.dat";
inline constexpr const char* AMBIENTE = "assets/sonidoAmbiente.mp3";
inline constexpr const char* ATRAVESAR = "assets/atravesar.wav";
inline constexpr const char* SALTO = "assets/jump3.wav";
inline constexpr const char* DISPARO = "assets/shoot.wav";
inline constexpr const char* BALA_VACIA = "assets/sonidoBalaVacio.mp3";

// ENTER on the title: play starts with no level. The first playing frame is presented as
// frame 2 and, like every playing frame presented as n, reads script entry n after drawing.
inline int empezarSinNivel(falso::Guion& g) {
    g.tecla(KEY_ENTER, 1, 2);
    return 2;
}

// JUGAR, then the button of level `nivel` (1 to 4): its first playing frame is presented as 3.
inline int empezarNivel(falso::Guion& g, int nivel = 1, Vector2 jugar = CENTRO_JUGAR) {
    g.clic(jugar, 0);
    g.clic(BOTON_NIVEL[nivel - 1], 2);
    return 3;
}

// What the game context held when a frame was presented (after that frame's drawing,
// before its input and update).
struct Foto {
    Vector2 posicion{};
    float velocidadY = 0;
    bool enAire = false, enSuelo = false;
    int direccion = 0;
    bool balaActiva = false;
    Vector2 posBala{};
    int numBalas = 0;
    int nPantalla = 0;
    Vector2 objetivo{};
    int fotogramaActual = -1;
    float tiempoAnimacion = 0;
    float xAnterior = 0;
    bool jugando = false, enSeleccionNivel = false;
    bool abiertos[NUM_NIVELES] = {};
};

inline Foto fotografiar(const Juego& j) {
    Foto f;
    f.posicion = j.partida.jugador.posicion;
    f.velocidadY = j.partida.jugador.velocidadY;
    f.enAire = j.partida.jugador.enAire;
    f.enSuelo = j.partida.jugador.enSuelo;
    f.direccion = j.partida.jugador.direccion;
    f.balaActiva = j.partida.jugador.balaActiva;
    f.posBala = j.partida.jugador.posBala;
    f.numBalas = j.partida.jugador.numBalas;
    f.nPantalla = j.partida.nPantalla;
    f.objetivo = j.partida.camara.target;
    f.fotogramaActual = j.partida.fotogramaActual;
    f.tiempoAnimacion = j.partida.tiempoAnimacion;
    f.xAnterior = j.partida.xAnterior;
    f.jugando = j.escenas.jugando;
    f.enSeleccionNivel = j.escenas.enSeleccionNivel;
    for (int k = 0; k < NUM_NIVELES; ++k)
        f.abiertos[k] = j.progreso.abiertos[k];
    return f;
}

// How many recorded calls read exactly `texto`, e.g. "PlaySound(assets/shoot.wav)".
inline int veces(const std::string& texto) {
    int n = 0;
    for (const auto& t : falso::textos())
        n += t == texto;
    return n;
}
inline std::string reproducir(const char* archivo) {
    return "PlaySound(" + std::string(archivo) + ")";
}

class Partida : public falso::Escenario {
  protected:
    // Runs the game until frame `hasta` has been presented, keeping a snapshot per frame.
    // `alPresentar` may steer the run (end a sound, move the player) with the live context.
    void jugar(int hasta, std::unique_ptr<Juego> juego = std::make_unique<Juego>()) {
        Juego* vivo = juego.get();
        guion().en(hasta + 1); // entries past the script would not take its dtPorDefecto
        falso::estado().limiteFotogramas = hasta;
        falso::estado().alPresentar = [this, vivo](int n) {
            if (static_cast<int>(fotos.size()) <= n) fotos.resize(n + 1);
            fotos[n] = fotografiar(*vivo);
            if (alPresentar) alPresentar(n, *vivo);
        };
        try {
            ejecutar(std::move(juego));
            FAIL() << "the game ended before frame " << hasta;
        } catch (const falso::FinGuion&) {
        }
        falso::estado().alPresentar = nullptr;
    }

    std::vector<Foto> fotos; // fotos[n]: the context when frame n was presented
    std::function<void(int, Juego&)> alPresentar;
};

} // namespace partida
