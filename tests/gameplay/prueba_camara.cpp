// Pages and camera: both crossings with their lines, the exact thresholds, the wipe's
// eight frames and sounds, and the first frame after it with its long frame time.
#include <algorithm>
#include <cmath>
#include <memory>

#include "gameplay/camara.h"
#include "nucleo/fisica.h"
#include "partida.h"

using namespace falso;
using namespace partida;

namespace {
// At 0.5 s a frame a step is 260 units: the 8th step from the left edge crosses the page.
constexpr float DT_CRUCE = 0.5f;
constexpr int PASOS_POR_PAGINA = 8;
constexpr int FOTOGRAMAS_CORTINILLA = 8;

// The wipe's triangles over page 2 of the 1920 x 1080 frame, as they must be drawn.
const char* const TRIANGULOS[8] = {
    "(1920, 0), (1920, 540), (2880, 540)",     "(2880, 540), (2880, 0), (1920, 0)",
    "(2880, 0), (2880, 540), (3840, 0)",       "(3840, 540), (3840, 0), (2880, 540)",
    "(2880, 540), (3840, 1080), (3840, 540)",  "(3840, 1080), (2880, 540), (2880, 1080)",
    "(2880, 1080), (2880, 540), (1920, 1080)", "(1920, 540), (1920, 1080), (2880, 540)",
};

// The same triangles shifted right by whole reference pages.
std::vector<std::string> triangulos(int hasta, int desplazamiento) {
    std::vector<std::string> v;
    for (int t = 0; t <= hasta; ++t) {
        std::string s = TRIANGULOS[t], r;
        // Shift every x (the first number of each pair).
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '(') {
                const std::size_t coma = s.find(',', i);
                const int x = std::stoi(s.substr(i + 1, coma - i - 1)) + desplazamiento;
                r += "(" + std::to_string(x);
                i = coma;
            } else {
                r += s[i++];
            }
        }
        v.push_back("DrawTriangle(" + r + ", BLACK)");
    }
    return v;
}

// Everything a right crossing calls after the playing frame was presented.
std::vector<std::string> cruceDerecha(int paginaAnterior, const std::string& camara) {
    std::vector<std::string> v = {"PauseSound(assets/sonidoAmbiente.mp3)",
                                  "PlaySound(assets/atravesar.wav)"};
    for (int k = 0; k < FOTOGRAMAS_CORTINILLA; ++k) {
        if (k > 0) v.push_back("esperar(30)");
        v.push_back("BeginDrawing()");
        v.push_back("BeginMode2D(" + camara + ")");
        for (const auto& t : triangulos(k, (paginaAnterior - 1) * 1920))
            v.push_back(t);
        v.push_back("EndMode2D()");
        v.push_back("EndDrawing()");
    }
    v.push_back("esperar(400)");
    v.push_back("ResumeSound(assets/sonidoAmbiente.mp3)");
    return v;
}

// The calls recorded from the first one reading `desde` in frame n on, `cuantas` of them.
std::vector<std::string> tramo(int n, const std::string& desde, std::size_t cuantas) {
    const auto& ll = estado().llamadas;
    for (std::size_t i = 0; i < ll.size(); ++i) {
        if (ll[i].fotograma != n || ll[i].texto() != desde) continue;
        std::vector<std::string> v;
        for (std::size_t j = i; j < ll.size() && v.size() < cuantas; ++j)
            v.push_back(ll[j].texto());
        return v;
    }
    return {};
}

std::string camaraEn(const std::vector<std::string>& llamadas) {
    for (const auto& t : llamadas)
        if (t.rfind("BeginMode2D(", 0) == 0) return t;
    return "";
}

class Camara : public Partida {
  protected:
    int inicio = 0, cruce = 0;
    // Walks right from the start at 260 units a frame; `cruce` is the first crossing frame.
    void caminarADerecha(int fotogramas) {
        guion().dtPorDefecto = DT_CRUCE;
        inicio = empezarSinNivel(guion());
        cruce = inicio + PASOS_POR_PAGINA - 1;
        guion().tecla(KEY_D, inicio, inicio + fotogramas);
    }
    // Checks a line on standard output, flushed right after its line end.
    void lineaVaciada(const std::string& linea) {
        const auto p = salida().find(linea + "\n");
        ASSERT_NE(p, std::string::npos) << salida();
        const std::size_t fin = p + linea.size() + 1;
        EXPECT_NE(std::find(salidaEstandar.vaciados.begin(), salidaEstandar.vaciados.end(), fin),
                  salidaEstandar.vaciados.end())
            << linea;
    }
};
} // namespace

TEST_F(Camara, AmbosCrucesALaDerechaConSuCortinilla) {
    caminarADerecha(40);
    const int segundo = cruce + FOTOGRAMAS_CORTINILLA + 1 + PASOS_POR_PAGINA - 1;
    jugar(segundo + FOTOGRAMAS_CORTINILLA + 2);

    struct Cruce {
        int fotograma, pagina;
        const char* camara;
        const char* linea;
    } cruces[] = {
        {cruce, 1, "offset (960, 540), target (2880, 540), 0, 1",
         "nPantalla: 2, camara.target: (2880, 540)"},
        {segundo, 2, "offset (960, 540), target (4800, 540), 0, 1",
         "nPantalla: 3, camara.target: (4800, 540)"},
    };
    for (const auto& c : cruces) {
        SCOPED_TRACE(c.linea);
        ASSERT_EQ(fotos[c.fotograma].nPantalla, c.pagina) << "not crossed before";
        const auto esperado = cruceDerecha(c.pagina, c.camara);
        EXPECT_EQ(tramo(c.fotograma, esperado.front(), esperado.size()), esperado);
        lineaVaciada(c.linea);
        // The wipe presented 8 frames; the next playing frame shows the new page with
        // the player at its left edge on the floor, facing right.
        const int siguiente = c.fotograma + FOTOGRAMAS_CORTINILLA + 1;
        const Foto& f = fotos[siguiente];
        EXPECT_EQ(f.nPantalla, c.pagina + 1);
        EXPECT_EQ(f.posicion.x, 1920.0f * static_cast<float>(c.pagina));
        EXPECT_EQ(f.posicion.y, 900.0f);
        EXPECT_EQ(f.direccion, 1);
        EXPECT_EQ(camaraEn(textos(siguiente - 1)), "BeginMode2D(" + std::string(c.camara) + ")");
    }
    // The frame drawn just before the first crossing still showed page 1.
    EXPECT_EQ(camaraEn(textos(cruce - 1)),
              "BeginMode2D(offset (960, 540), target (960, 540), 0, 1)");
    EXPECT_EQ(veces("PlaySound(assets/atravesar.wav)"), 2);
}

TEST_F(Camara, CruceALaIzquierdaSinCortinillaNiSonido) {
    caminarADerecha(PASOS_POR_PAGINA);
    const int vuelta = cruce + FOTOGRAMAS_CORTINILLA + 1;
    guion().tecla(KEY_A, vuelta, vuelta + 1);
    jugar(vuelta + 3);
    ASSERT_EQ(fotos[vuelta].nPantalla, 2);
    lineaVaciada("nPantalla: 1, camara.target: (960, 540)");
    for (const auto& t : textos(vuelta)) {
        EXPECT_NE(t.rfind("DrawTriangle", 0), 0u) << t;
        EXPECT_NE(t, "PlaySound(assets/atravesar.wav)");
        EXPECT_NE(t, "PauseSound(assets/sonidoAmbiente.mp3)");
    }
    // The player keeps its place: drawn at the right-hand side of page 1.
    const Foto& f = fotos[vuelta + 1];
    EXPECT_EQ(f.nPantalla, 1);
    EXPECT_EQ(f.posicion.x, 1920.0f - 260.0f);
    EXPECT_EQ(f.direccion, -1);
    EXPECT_EQ(camaraEn(textos(vuelta)), "BeginMode2D(offset (960, 540), target (960, 540), 0, 1)");
    EXPECT_EQ(veces("PlaySound(assets/atravesar.wav)"), 1);
}

TEST_F(Camara, ElSaltoSigueTrasLaCortinillaYElFotogramaLargoSeUsaTalCual) {
    caminarADerecha(PASOS_POR_PAGINA + 20);
    guion().tecla(KEY_SPACE, cruce - 1, cruce);
    const int siguiente = cruce + FOTOGRAMAS_CORTINILLA + 1;
    constexpr float DT_LARGO = 0.7f; // the wipe's pauses show up in the next frame time
    guion().dt(DT_LARGO, siguiente, siguiente + 1);
    jugar(siguiente + 2);

    const Foto& antes = fotos[cruce];
    ASSERT_TRUE(antes.enAire);
    const float v = antes.velocidadY;
    ASSERT_LT(v, 0.0f) << "still rising when it crosses";
    // Moved to y 900 by the crossing, then the same update carries the jump on.
    const Foto& tras = fotos[siguiente];
    EXPECT_TRUE(tras.enAire);
    EXPECT_EQ(tras.posicion.y, 900.0f + v * DT_CRUCE);
    EXPECT_EQ(tras.velocidadY, v + 1200.0f * DT_CRUCE);
    // The long frame: one step of 0.7 s, no cap.
    EXPECT_EQ(fotos[siguiente + 1].posicion.x, 1920.0f + (DT_LARGO * 40.0f) * 13.0f);
}

namespace {
enum Lado { DERECHA, IZQUIERDA };
struct CasoUmbral {
    const char* caso;
    Lado lado;
    float anchoPantalla;
    int pagina;
    float x;
    int paginaFinal;
    float xFinal;
};
const float UN_POCO_MAS = std::nextafter(1920.0f, 1e9f);
const float UN_POCO_MENOS = std::nextafter(1919.0f, 0.0f);
const CasoUmbral UMBRALES[] = {
    {"x igual al borde derecho no cruza", DERECHA, 1920, 1, 1920.0f, 1, 1920.0f},
    {"apenas pasado el borde derecho cruza", DERECHA, 1920, 1, UN_POCO_MAS, 2, 1920.0f},
    {"borde derecho de la pagina 3", DERECHA, 1920, 3, 5760.0f, 3, 5760.0f},
    {"borde derecho en 2560", DERECHA, 2560, 1, 2560.0f, 1, 2560.0f},
    {"pasado el borde en 2560", DERECHA, 2560, 1, 2560.5f, 2, 2560.0f},
    {"x igual al umbral izquierdo no cruza", IZQUIERDA, 1920, 2, 1919.0f, 2, 1919.0f},
    {"apenas bajo el umbral izquierdo cruza", IZQUIERDA, 1920, 2, UN_POCO_MENOS, 1, UN_POCO_MENOS},
    {"umbral izquierdo de la pagina 3", IZQUIERDA, 1920, 3, 3839.0f, 3, 3839.0f},
    {"pagina 1 bajo cero: solo el tope", IZQUIERDA, 1920, 1, -5.0f, 1, 0.0f},
};
} // namespace

TEST_F(Camara, UmbralesExactosDeLosCruces) {
    // The pure step at a zero frame time: no walking distance, only the edge tests.
    for (const auto& c : UMBRALES) {
        SCOPED_TRACE(c.caso);
        EstadoPartida e;
        e.nPantalla = c.pagina;
        e.cuerpo.posicion = {c.x, 400.0f};
        const std::uint8_t entrada = c.lado == DERECHA ? ENTRADA_DERECHA : ENTRADA_IZQUIERDA;
        const Sucesos s = avanzarFotograma(e, entrada, nullptr, 0, c.anchoPantalla, 0.0f);
        EXPECT_EQ(e.nPantalla, c.paginaFinal);
        EXPECT_EQ(e.cuerpo.posicion.x, c.xFinal);
        EXPECT_EQ(c.lado == DERECHA ? s.cruceDerecha : s.cruceIzquierda, c.pagina != c.paginaFinal);
        EXPECT_FALSE(c.lado == DERECHA ? s.cruceIzquierda : s.cruceDerecha);
    }
}
