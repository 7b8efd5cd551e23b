// Fuzzing the readers of the exchange's network input: the registration, publishing and report
// bodies, and a run's replay played again on a shipped level. Any bytes are either accepted within
// every limit or refused with a Rechazo of a 4xx status; never a crash, another exception, or a run
// accepted that the game's own replay of it would not finish.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "comprobacion.h"
#include "cripto.h"
#include "limites.h"
#include "nucleo/repeticion.h"
#include "nucleo/reproduccion.h"
#include "peticiones.h"
#include "rechazo.h"

namespace {
[[noreturn]] void fallo(const std::string& que) {
    std::fprintf(stderr, "fallo: %s\n", que.c_str());
    std::abort();
}

const NivelComprobado& nivel() {
    static const NivelComprobado n = [] {
        std::ifstream f(std::filesystem::path(RAIZ_PROYECTO) / "assets" / "archivonivel0.dat",
                        std::ios::binary);
        const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(f), {}};
        return comprobarNivel(b, "el nivel");
    }();
    return n;
}

void comprobarRechazo(const Rechazo& r) {
    if (r.estado < 400 || r.estado > 499) fallo("a refusal that is not a 4xx");
    if (std::string(r.what()).empty()) fallo("a refusal without a message");
}

// The bytes after the first as a replay's frames, behind a header of the shipped level, so that
// the fuzzer spends its time on the frames and the replay rather than on the header.
std::vector<std::uint8_t> comoMarca(const std::uint8_t* d, std::size_t n) {
    Repeticion r;
    r.nivel = 1;
    r.sumaNivel = nivel().suma;
    std::vector<std::uint8_t> v = codificarRepeticion(r);
    const std::uint32_t fotogramas = static_cast<std::uint32_t>(n / BYTES_POR_FOTOGRAMA);
    for (int k = 0; k < 4; ++k)
        v[12 + k] = static_cast<std::uint8_t>(fotogramas >> (8 * k));
    v.insert(v.end(), d, d + fotogramas * BYTES_POR_FOTOGRAMA);
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static const bool iniciado = (iniciarCripto(), true);
    (void)iniciado;
    if (n == 0) return 0;
    const std::string_view cuerpo(reinterpret_cast<const char*>(datos + 1), n - 1);
    try {
        switch (datos[0] % 5) {
        case 0: {
            const std::string nombre = leerRegistro(cuerpo);
            if (nombre.empty()) fallo("an empty name accepted");
            break;
        }
        case 1: {
            const Publicacion p = leerPublicacion(cuerpo);
            if (p.niveles.empty() || p.niveles.size() > MAX_NIVELES_PAQUETE)
                fallo("a pack of a refused size accepted");
            for (const NivelPublicado& np : p.niveles)
                if (np.nivel.size() > MAX_BYTES_NIVEL || np.marca.size() > MAX_BYTES_MARCA)
                    fallo("a file over its limit accepted");
            break;
        }
        case 2:
        case 3: {
            const auto bytes = datos[0] % 5 == 2 ? comoMarca(datos + 1, n - 1)
                                                 : std::vector<std::uint8_t>(datos + 1, datos + n);
            const MarcaComprobada m = comprobarMarca(nivel(), bytes, "la marca", 0);
            const Repeticion r = decodificarRepeticion(m.bytes, "la marca");
            const FinRepeticion fin = jugarRepeticion(nivel().nivel, r);
            if (!fin.meta || fin.fotogramas != r.fotogramas.size() || fin.segundos != m.segundos)
                fallo("a run accepted that does not end at the flag on its last frame");
            for (const FotogramaGrabado& f : r.fotogramas)
                if (!(f.dt >= MIN_DT_MARCA && f.dt <= MAX_DT_MARCA))
                    fallo("a frame time out of bounds accepted");
            break;
        }
        case 4: {
            const Denuncia d = leerDenuncia(cuerpo);
            if (d.motivo.empty()) fallo("an empty report accepted");
            break;
        }
        }
    } catch (const Rechazo& r) {
        comprobarRechazo(r);
    }
    return 0;
}
