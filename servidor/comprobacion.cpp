// The checks of a level file and of a run, with the messages that name what is wrong.
#include "comprobacion.h"

#include <cmath>

#include "cripto.h"
#include "limites.h"
#include "nucleo/fisica.h"
#include "nucleo/repeticion.h"
#include "nucleo/reproduccion.h"
#include "rechazo.h"

namespace {
// Turns the raw bytes of a level or a run into a checked value with its hash, or throws Rechazo at
// the first rule they break. comprobarNivel has to come first: comprobarMarca needs its platforms
// to play the run and its CRC-32 to tell that the run belongs to that level. Both test the size
// before decoding, and the run is played to the flag only after the cheaper tests pass. The switch
// over level shapes relies on this helper never returning, as its failing cases have no break.
[[noreturn]] void noSeSostiene(const std::string& quien, const std::string& motivo) {
    throw Rechazo(NO_SE_SOSTIENE, quien + " " + motivo);
}

bool finito(Punto p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

NivelComprobado comprobarNivel(std::span<const std::uint8_t> bytes, const std::string& quien) {
    if (bytes.size() > MAX_BYTES_NIVEL)
        throw Rechazo(DEMASIADO, quien + " ocupa " + std::to_string(bytes.size()) +
                                     " bytes, más de los " + std::to_string(MAX_BYTES_NIVEL) +
                                     " admitidos");
    const NivelDecodificado d = decodificarNivel(bytes);
    switch (d.forma) {
    case FormaNivel::Vacio:
        noSeSostiene(quien, "está vacío");
    case FormaNivel::SinCuenta:
        noSeSostiene(quien, "está cortado: no llega ni a la cuenta de plataformas");
    case FormaNivel::CuentaNegativa:
        noSeSostiene(quien, "cuenta " + std::to_string(d.cuenta) + " plataformas");
    case FormaNivel::Cortado:
        noSeSostiene(quien, "está cortado: anuncia " + std::to_string(d.cuenta) + " plataformas (" +
                                std::to_string(d.esperado) + " bytes) y tiene " +
                                std::to_string(d.tamano) + " bytes");
    case FormaNivel::ConCola:
        noSeSostiene(quien,
                     "tiene " + std::to_string(d.sobrantes()) + " bytes de más tras la bandera");
    case FormaNivel::Completo:
        break;
    }
    if (d.cuenta > MAX_PLATAFORMAS)
        noSeSostiene(quien, "tiene " + std::to_string(d.cuenta) + " plataformas, más de las " +
                                std::to_string(MAX_PLATAFORMAS) + " admitidas");
    // Platforms are numbered from 1 in the message, so index 0 is reported as platform 1.
    for (std::size_t k = 0; k < d.nivel.plataformas.size(); ++k)
        if (!finito(d.nivel.plataformas[k]))
            noSeSostiene(quien, "tiene la plataforma " + std::to_string(k + 1) +
                                    " en una coordenada que no es un número");
    if (!finito(d.nivel.bandera))
        noSeSostiene(quien, "tiene la bandera en una coordenada que no es un número");
    NivelComprobado n;
    n.nivel = d.nivel;
    n.bytes.assign(bytes.begin(), bytes.end());
    n.hash = sha256Hex(bytes);
    // comprobarMarca compares this sum with the one stored in a replay, so it must be taken over
    // the exact bytes received.
    n.suma = sumaCrc32(bytes);
    return n;
}

MarcaComprobada comprobarMarca(const NivelComprobado& nivel, std::span<const std::uint8_t> bytes,
                               const std::string& quien, int numero) {
    if (bytes.size() > MAX_BYTES_MARCA)
        throw Rechazo(DEMASIADO, quien + " ocupa " + std::to_string(bytes.size()) +
                                     " bytes, más de los " + std::to_string(MAX_BYTES_MARCA) +
                                     " admitidos");
    Repeticion r;
    // The reader's own exception is turned into a Rechazo here, so a malformed replay is refused
    // like any other broken rule.
    try {
        r = decodificarRepeticion(bytes, "la repetición");
    } catch (const ErrorRepeticion& e) {
        noSeSostiene(quien, std::string("no se puede leer: ") + e.what());
    }
    if (r.fotogramas.size() > MAX_FOTOGRAMAS_MARCA)
        noSeSostiene(quien, "dura " + std::to_string(r.fotogramas.size()) +
                                " fotogramas, más de los " + std::to_string(MAX_FOTOGRAMAS_MARCA) +
                                " admitidos");
    if (r.sumaNivel != nivel.suma) noSeSostiene(quien, "se grabó en otro nivel");
    // With numero 0 the replay may name any level; with 2, a replay naming level 3 is refused even
    // though its checksum matched.
    if (numero != 0 && r.nivel != numero)
        noSeSostiene(quien, "es del nivel " + std::to_string(r.nivel) + " y va en el lugar " +
                                std::to_string(numero));
    // Takes an index from 0 and reports it from 1. It always throws, so code after a call to it is
    // not reached.
    const auto malFotograma = [&](std::size_t k) {
        noSeSostiene(quien, "tiene en el fotograma " + std::to_string(k + 1) +
                                " una duración que el juego no da");
    };
    // The first frame outside every bound, and whether any is longer than the usual one.
    std::size_t fuera = r.fotogramas.size();
    bool largos = false;
    // Ends at the first frame out of bounds, because fuera then differs from the size; fuera still
    // equal to the size means that none was found.
    for (std::size_t k = 0; k < r.fotogramas.size() && fuera == r.fotogramas.size(); ++k) {
        const float dt = r.fotogramas[k].dt;
        // Written as a negation so that a NaN, for which both comparisons are false, counts as out
        // of bounds. The accepted range is 0.002 to 0.45 s, the upper end being the 0.4 s hold
        // plus the usual 0.05 s.
        if (!(dt >= MIN_DT_MARCA && dt <= MAX_DT_TRAS_CRUCE)) fuera = k;
        largos = largos || dt > MAX_DT_MARCA;
    }
    // A frame longer than the usual bound is the page wipe's only right after a crossing onto
    // the next page: then the run is stepped here as well, only to know which frames those are.
    if (largos) {
        EstadoPartida e;
        bool trasCruce = false;
        const int n = static_cast<int>(nivel.nivel.plataformas.size());
        // Stops short of fuera so that the earliest bad frame is the one named: with a misplaced
        // 0.3 s frame at index 10 and a 0.6 s one at index 20, the message says frame 11.
        for (std::size_t k = 0; k < fuera; ++k) {
            const float dt = r.fotogramas[k].dt;
            // trasCruce still holds the result of the previous frame here, so the test must come
            // before the step below updates it. It starts false, so the first frame of a run can
            // never be a long one.
            if (dt > MAX_DT_MARCA && !trasCruce) malFotograma(k);
            const auto entrada =
                static_cast<std::uint8_t>(r.fotogramas[k].entrada & ~ENTRADA_PAUSA);
            trasCruce = avanzarFotograma(e, entrada, nivel.nivel.plataformas.data(), n,
                                         ANCHO_REFERENCIA, dt)
                            .cruceDerecha;
        }
    }
    // Held back until the loop above has had its chance to report an earlier frame.
    if (fuera < r.fotogramas.size()) malFotograma(fuera);
    const FinRepeticion fin = jugarRepeticion(nivel.nivel, r);
    if (!fin.meta)
        noSeSostiene(quien, "no llega a la bandera en sus " + std::to_string(fin.fotogramas) +
                                " fotogramas");
    // An accepted run ends on the very frame that reaches the flag: one of 600 frames that gets
    // there in 590 is refused for the 10 left over.
    if (fin.fotogramas < r.fotogramas.size())
        noSeSostiene(quien, "sigue " + std::to_string(r.fotogramas.size() - fin.fotogramas) +
                                " fotogramas después de llegar a la bandera");
    MarcaComprobada m;
    m.bytes.assign(bytes.begin(), bytes.end());
    m.hash = sha256Hex(bytes);
    // The time comes from playing the run here, not from a figure claimed by the sender.
    m.segundos = fin.segundos;
    m.fotogramas = fin.fotogramas;
    return m;
}
