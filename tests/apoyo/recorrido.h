// Plays a route of keys, one entry per playing frame, on a level through the whole game from
// the level select, at 1/60 s a frame, and keeps what each playing frame started from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/juego.h"
#include "escenario.h"
#include "lugares.h"

namespace falso {

inline constexpr float DT_RECORRIDO = 1.0f / FPS_RESOLUTOR;

// The player and page when a playing frame was presented (before its keys and update).
struct Instante {
    Vector2 posicion{};
    float velocidadY = 0;
    bool enAire = false, enSuelo = false;
    int nPantalla = 0;
    bool jugando = false, enSeleccionNivel = false;
};

struct Recorrido {
    std::vector<Instante> instantes; // one per playing frame, then the one after the flag
    bool terminoEnLaMeta = false;    // the frame after the last keys went back to level select
};

class EscenarioRecorrido : public Escenario {
  protected:
    // Where the window shows the reference frame: the menus' clicks are aimed there.
    Rectangle destino = {0, 0, 1920, 1080};
    Vector2 enVentana(Vector2 p) const {
        return {destino.x + p.x * destino.width / 1920.0f,
                destino.y + p.y * destino.height / 1080.0f};
    }

    // Level `nivel` (1 to 4) must be in assets/; every level is opened first. Keys are set
    // frame by frame as the game presents them: a step right presents the wipe's eight
    // frames inside its playing frame, and the rest of that frame (the jump) reads the input
    // of the last of them, so those frames hold the same keys.
    Recorrido recorrer(int nivel, const std::vector<std::uint8_t>& entradas) {
        escribir("assets/infoNiveles.dat", bytesProgreso(1, 1, 1, 1));
        Guion& g = guion();
        g.dtPorDefecto = DT_RECORRIDO;
        g.clic(enVentana(lugares::SOBRE_JUGAR), 0);
        g.clic(enVentana(lugares::BOTON_NIVEL[nivel - 1]), 2);
        constexpr int FOTOGRAMAS_CORTINILLA = 8;
        const int total = static_cast<int>(entradas.size());
        estado().limiteFotogramas = 10 + total * (FOTOGRAMAS_CORTINILLA + 1);

        Recorrido r;
        auto juego = std::make_unique<Juego>();
        const Juego* vivo = juego.get();
        bool cortinilla = false; // the frame being drawn is one of the wipe's
        int siguiente = 0;       // route entry for the next playing frame
        estado().alAnotar = [&](const Llamada& l) { cortinilla |= l.nombre == "DrawTriangle"; };
        estado().alPresentar = [&](int n) {
            const bool deCortinilla = cortinilla;
            cortinilla = false;
            if (!vivo->escenas.jugando && r.instantes.empty()) return; // still in the menus
            Entrada& e = g.en(n);
            e.teclas.clear();
            if (!deCortinilla) {
                const Jugador& j = vivo->partida.jugador;
                r.instantes.push_back({j.posicion, j.velocidadY, j.enAire, j.enSuelo,
                                       vivo->partida.nPantalla, vivo->escenas.jugando,
                                       vivo->escenas.enSeleccionNivel});
                if (!vivo->escenas.jugando || siguiente == total) throw FinGuion{n};
                ++siguiente;
            }
            const std::uint8_t teclas = entradas[siguiente - 1];
            if (teclas & ENTRADA_IZQUIERDA) e.teclas.insert(KEY_A);
            if (teclas & ENTRADA_DERECHA) e.teclas.insert(KEY_D);
            if (teclas & ENTRADA_SALTO) e.teclas.insert(KEY_SPACE);
        };
        try {
            ejecutar(std::move(juego));
        } catch (const FinGuion&) {
        }
        estado().alPresentar = nullptr;
        estado().alAnotar = nullptr;
        const bool jugoHastaElFinal = static_cast<int>(r.instantes.size()) == total + 1 &&
                                      std::all_of(r.instantes.begin(), r.instantes.end() - 1,
                                                  [](const Instante& i) { return i.jugando; });
        r.terminoEnLaMeta =
            jugoHastaElFinal && !r.instantes.back().jugando && r.instantes.back().enSeleccionNivel;
        return r;
    }
};

} // namespace falso
