// The input record of a playing frame, from the devices or from a replay, and its recording.
#include "gameplay/registro_entrada.h"

#include "base/juego.h"
#include "data/nivel.h"
#include "nucleo/repeticion.h"
#include "plataforma/ventana.h"

namespace {
constexpr int MANDO = 0;
constexpr float ZONA_MUERTA = 0.5f; // the left stick walks past half its travel

bool mandoPulsa(int boton) {
    return IsGamepadButtonDown(MANDO, boton);
}
} // namespace

std::uint8_t leerDispositivos(Juego& juego) {
    std::uint8_t e = 0;
    if (IsKeyDown(KEY_A) || IsKeyDown(KEY_LEFT)) e |= ENTRADA_IZQUIERDA;
    if (IsKeyDown(KEY_D) || IsKeyDown(KEY_RIGHT)) e |= ENTRADA_DERECHA;
    if (IsKeyDown(KEY_SPACE)) e |= ENTRADA_SALTO;
    if (IsKeyDown(KEY_E)) e |= ENTRADA_DISPARO;
    if (IsKeyReleased(KEY_ESCAPE) || ventanaSeOculto()) e |= ENTRADA_PAUSA;
    if (!IsGamepadAvailable(MANDO)) {
        juego.partida.saltoMandoRetenido = false;
        return e;
    }
    const float eje = GetGamepadAxisMovement(MANDO, GAMEPAD_AXIS_LEFT_X);
    if (mandoPulsa(GAMEPAD_BUTTON_LEFT_FACE_LEFT) || eje < -ZONA_MUERTA) e |= ENTRADA_IZQUIERDA;
    if (mandoPulsa(GAMEPAD_BUTTON_LEFT_FACE_RIGHT) || eje > ZONA_MUERTA) e |= ENTRADA_DERECHA;
    if (!mandoPulsa(GAMEPAD_BUTTON_RIGHT_FACE_DOWN))
        juego.partida.saltoMandoRetenido = false;
    else if (!juego.partida.saltoMandoRetenido)
        e |= ENTRADA_SALTO;
    if (mandoPulsa(GAMEPAD_BUTTON_RIGHT_FACE_LEFT)) e |= ENTRADA_DISPARO;
    if (IsGamepadButtonPressed(MANDO, GAMEPAD_BUTTON_MIDDLE_RIGHT)) e |= ENTRADA_PAUSA;
    return e;
}

FotogramaGrabado entradaDelFotograma(Juego& juego) {
    if (juego.repeticiones.repitiendo &&
        juego.repeticiones.siguienteRepetido < juego.repeticiones.repeticion.fotogramas.size()) {
        // A replay never pauses: the pause is no part of a run.
        FotogramaGrabado f =
            juego.repeticiones.repeticion.fotogramas[juego.repeticiones.siguienteRepetido++];
        f.entrada = static_cast<std::uint8_t>(f.entrada & ~ENTRADA_PAUSA);
        return f;
    }
    juego.repeticiones.repitiendo = false;
    return {leerDispositivos(juego), GetFrameTime()};
}

std::uint8_t entradaTrasCortinilla(Juego& juego, std::uint8_t entrada) {
    if (juego.repeticiones.repitiendo) return entrada;
    constexpr std::uint8_t ANDAR = ENTRADA_IZQUIERDA | ENTRADA_DERECHA;
    return static_cast<std::uint8_t>((entrada & ANDAR) | (leerDispositivos(juego) & ~ANDAR));
}
