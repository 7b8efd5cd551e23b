// The replay's frames through the step until the goal test finds the flag.
#include "nucleo/reproduccion.h"

#include "nucleo/constantes.h"
#include "nucleo/fisica.h"

// Steps a recorded run from a fresh state and reports whether it reached the flag, after how many
// frames and seconds. The goal is tested again after the loop because the last step may be the one
// that touches it.
FinRepeticion jugarRepeticion(const Nivel& nivel, const Repeticion& r) {
    FinRepeticion fin;
    EstadoPartida e;
    const int n = static_cast<int>(nivel.plataformas.size());
    for (const FotogramaGrabado& f : r.fotogramas) {
        if (tocaMeta(e.cuerpo.posicion, nivel.bandera)) break;
        avanzarFotograma(e, static_cast<std::uint8_t>(f.entrada & ~ENTRADA_PAUSA),
                         nivel.plataformas.data(), n, ANCHO_REFERENCIA, f.dt);
        fin.segundos += f.dt;
        ++fin.fotogramas;
    }
    fin.meta = tocaMeta(e.cuerpo.posicion, nivel.bandera);
    return fin;
}
