// The input record of a playing frame, from the devices or from a replay, and its recording.
#include "gameplay/registro_entrada.h"

#include "base/acciones.h"
#include "base/juego.h"
#include "data/nivel.h"
#include "nucleo/repeticion.h"
#include "plataforma/ventana.h"

namespace {
constexpr float ZONA_MUERTA = 0.5f; // the left stick walks past half its travel
} // namespace

// Keyboard, buttons and stick add bits to one record, so left and right can both be set.
std::uint8_t leerDispositivos(Juego& juego) {
    const Controles& c = juego.controles;
    std::uint8_t e = 0;
    if (accionAbajo(c, Accion::Izquierda)) e |= ENTRADA_IZQUIERDA;
    if (accionAbajo(c, Accion::Derecha)) e |= ENTRADA_DERECHA;
    if (accionAbajo(c, Accion::Disparo)) e |= ENTRADA_DISPARO;
    if (accionSoltada(c, Accion::Pausa) || ventanaSeOculto()) e |= ENTRADA_PAUSA;
    // The keyboard's jump is read apart from the pad's because saltoMandoRetenido holds back only
    // the pad's button.
    if (teclaAbajo(c, Accion::Salto)) e |= ENTRADA_SALTO;
    if (!IsGamepadAvailable(MANDO_JUGADOR)) {
        juego.partida.saltoMandoRetenido = false;
        return e;
    }
    const float eje = GetGamepadAxisMovement(MANDO_JUGADOR, GAMEPAD_AXIS_LEFT_X);
    if (eje < -ZONA_MUERTA) e |= ENTRADA_IZQUIERDA;
    if (eje > ZONA_MUERTA) e |= ENTRADA_DERECHA;
    // While the flag is set, a held button gives no jump; letting it go clears the flag, and the
    // next press counts.
    if (!botonAbajo(c, Accion::Salto))
        juego.partida.saltoMandoRetenido = false;
    else if (!juego.partida.saltoMandoRetenido)
        e |= ENTRADA_SALTO;
    return e;
}

// Each call uses up one replay record, so it must run only once per step.
FotogramaGrabado entradaDelFotograma(Juego& juego) {
    if (juego.repeticiones.repitiendo &&
        juego.repeticiones.siguienteRepetido < juego.repeticiones.repeticion.fotogramas.size()) {
        // A replay never pauses: the pause is no part of a run.
        FotogramaGrabado f =
            juego.repeticiones.repeticion.fotogramas[juego.repeticiones.siguienteRepetido++];
        f.entrada = static_cast<std::uint8_t>(f.entrada & ~ENTRADA_PAUSA);
        return f;
    }
    // Once the records run out, this same frame already reads the devices. The run still sets no
    // best, as empezarCarrera fixed its propia at the start.
    juego.repeticiones.repitiendo = false;
    return {leerDispositivos(juego), GetFrameTime()};
}

// The walking bits stay as recorded so that the repeated step crosses the edge again; the rest is
// read anew. Right and jump before the wipe, with only shoot held after it, give right and shoot.
std::uint8_t entradaTrasCortinilla(Juego& juego, std::uint8_t entrada) {
    if (juego.repeticiones.repitiendo) return entrada;
    constexpr std::uint8_t ANDAR = ENTRADA_IZQUIERDA | ENTRADA_DERECHA;
    return static_cast<std::uint8_t>((entrada & ANDAR) | (leerDispositivos(juego) & ~ANDAR));
}
