// The fuzz target's comparison of the game's loader with the level tool's rule: silent where
// both agree with the file (every shape of file through the real loader), and speaking up for
// each way a loader could go wrong.
#include <cstring>
#include <limits>

#include "nucleo/errores.h"
#include "base/juego.h"
#include "comparar_nivel.h"
#include "data/nivel.h"
#include "escenario.h"

namespace falso {
namespace {
using Bytes = std::vector<std::uint8_t>;
constexpr const char* ARCHIVO = "assets/archivonivel0.dat";
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
const std::vector<Vector2> DOS = {{100, 700}, {-20.5f, 650}};

class CompararNivel : public Escenario {
  protected:
    // The real loader on these bytes, then the comparison of what it did.
    std::string comparar(const Bytes& datos) {
        escribir(ARCHIVO, datos);
        Juego j;
        try {
            cargarNivel(j, 1);
        } catch (const ErrorFatal&) {
            return fuzz::desacuerdoNivel(datos, nullptr);
        }
        return fuzz::desacuerdoNivel(datos, &j.partida.nivel);
    }
};

TEST_F(CompararNivel, ElJuegoYLaHerramientaConcuerdanEnCadaFormaDeArchivo) {
    Bytes conCola = bytesNivel(DOS, {3000, 850});
    conCola.push_back(0);
    const Bytes casos[] = {
        bytesNivel(DOS, {3000, 850}),     // ships
        bytesNivel({}, {640, 820}),       // ships
        conCola,                          // loads, does not ship
        bytesNivel(1, DOS, {3000, 850}),  // loads (a count too small), does not ship
        bytesNivel({{NAN_F, 1}}, {2, 3}), // loads, does not ship
        {},                               // neither
        {1, 0},                           // neither
        bytesNivel(-1, DOS, {3000, 850}), // neither
        bytesNivel(3, DOS, {3000, 850}),  // neither
    };
    for (const Bytes& datos : casos)
        EXPECT_EQ(comparar(datos), "") << datos.size() << " bytes";
}

// A loaded level as a faulty loader might leave it: its count is the platforms it holds, which
// `cuenta` states for the reader (a negative one holds none).
Nivel cargado(std::int32_t cuenta, const std::vector<Vector2>& plataformas, Vector2 bandera) {
    EXPECT_EQ(static_cast<std::size_t>(std::max(cuenta, 0)), plataformas.size());
    Nivel n;
    for (Vector2 p : plataformas)
        n.plataformas.push_back(aPunto(p));
    n.bandera = aPunto(bandera);
    return n;
}

TEST(DesacuerdoNivel, CadaFalloDeUnCargadorSeNombra) {
    const Bytes bueno = bytesNivel(DOS, {3000, 850});
    const Nivel fiel = cargado(2, DOS, {3000, 850});
    ASSERT_EQ(fuzz::desacuerdoNivel(bueno, &fiel), ""); // the fixture itself agrees

    struct Caso {
        const char* que;
        Bytes datos;
        Nivel nivel;
        bool rechazado;
        const char* mensaje;
    };
    Caso casos[] = {
        {"rechaza uno bueno", bueno, {}, true, "the game refused a level the tool ships"},
        {"otra cuenta", bueno, cargado(1, {DOS[0]}, DOS[1]), false, "another count"},
        {"carga uno cortado", bytesNivel(3, DOS, {3000, 850}), cargado(3, {DOS[0], DOS[1], {}}, {}),
         false, "cut file"},
        {"otra plataforma", bueno, cargado(2, {DOS[0], {0, 0}}, {3000, 850}), false, "platforms"},
        {"otra bandera", bueno, cargado(2, DOS, {3000, 851}), false, "flag"},
        {"cuenta negativa", bytesNivel(-1, DOS, {3000, 850}), cargado(-1, {}, {}), false,
         "another count"},
    };
    for (Caso& c : casos) {
        const std::string d = fuzz::desacuerdoNivel(c.datos, c.rechazado ? nullptr : &c.nivel);
        EXPECT_NE(d.find(c.mensaje), std::string::npos) << c.que << ": «" << d << "»";
    }
}

} // namespace
} // namespace falso
