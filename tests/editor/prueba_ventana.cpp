// The editor's window on the screen it opens on: never larger than what the desktop leaves to
// it, centred there, shown only once placed; and every line of its key help, status and message
// inside it, at a size that can be read, on the small laptop screens.
#include <algorithm>
#include <cstdio>

#include "dibujo.h"
#include "editando.h"
#include "paquete.h"
#include "principal.h"

namespace falso {
namespace {

struct Pantalla {
    const char* nombre;
    int ancho, alto;        // the monitor
    Vector2 origen;         // where it sits on the desktop
    Rectangle trabajo;      // the work area (empty: the whole monitor)
    int marco[4];           // the window manager's frame: left, top, right, bottom
    MedidaVentana esperada; // the window's own area
};

const Pantalla PANTALLAS[] = {
    {"Completa1920x1080", 1920, 1080, {0, 0}, {}, {}, {160, 90, 1600, 900}},
    {"Portatil1366x768", 1366, 768, {0, 0}, {}, {}, {0, 0, 1366, 768}},
    {"Portatil1280x720", 1280, 720, {0, 0}, {}, {}, {0, 0, 1280, 720}},
    // A panel of 32 pixels on top and a title bar of 30: the window's area is what is left.
    {"PanelYMarco1366x768",
     1366,
     768,
     {0, 0},
     {0, 32, 1366, 736},
     {1, 30, 1, 1},
     {1, 62, 1364, 705}},
    // A second monitor right of the first: the window goes on the one it opened on.
    {"SegundoMonitor", 1366, 768, {1920, 0}, {1920, 0, 1366, 740}, {}, {1920, 0, 1366, 740}},
    {"Grande2560x1440", 2560, 1440, {0, 0}, {}, {}, {480, 270, 1600, 900}},
};

class VentanaEnPantalla : public Editando, public ::testing::WithParamInterface<Pantalla> {};

TEST_P(VentanaEnPantalla, CabeCentradaYSeMuestraYaColocada) {
    const Pantalla& p = GetParam();
    estado().anchoMonitor = p.ancho;
    estado().altoMonitor = p.alto;
    estado().origenMonitor = p.origen;
    estado().areaTrabajo = p.trabajo;
    std::copy(std::begin(p.marco), std::end(p.marco), estado().marco);
    abrir();
    bool ocultaAlDibujar = true;
    estado().alAnotar = [&](const Llamada& l) {
        if (l.nombre == "BeginDrawing" && l.fotograma == 0) ocultaAlDibujar = estado().oculta;
    };
    correrHasta(1);
    EXPECT_EQ(estado().xVentana, p.esperada.x);
    EXPECT_EQ(estado().yVentana, p.esperada.y);
    EXPECT_EQ(GetScreenWidth(), p.esperada.ancho);
    EXPECT_EQ(GetScreenHeight(), p.esperada.alto);
    EXPECT_FALSE(ocultaAlDibujar) << "the window is shown before the first frame";
    // Inside the monitor, frame included.
    EXPECT_GE(estado().xVentana - p.marco[0], static_cast<int>(p.origen.x));
    EXPECT_GE(estado().yVentana - p.marco[1], static_cast<int>(p.origen.y));
    EXPECT_LE(estado().xVentana + GetScreenWidth() + p.marco[2], p.origen.x + p.ancho);
    EXPECT_LE(estado().yVentana + GetScreenHeight() + p.marco[3], p.origen.y + p.alto);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, VentanaEnPantalla, ::testing::ValuesIn(PANTALLAS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Every text the editor draws in window pixels (after the level's camera is left) in frame n:
// where, at what size, and how wide the stand-in measures it.
struct TextoEnVentana {
    std::string texto;
    float x, y, tamano, ancho;
};
std::vector<TextoEnVentana> textosDeVentana(int n) {
    std::vector<TextoEnVentana> v;
    bool enNivel = false;
    for (const Llamada& l : estado().llamadas) {
        if (l.fotograma != n) continue;
        if (l.nombre == "BeginMode2D") enNivel = true;
        if (l.nombre == "EndMode2D") enNivel = false;
        if (l.nombre != "DrawTextEx" || enNivel) continue;
        const std::size_t inicio = l.argumentos.find(", \"") + 3;
        const std::size_t fin = l.argumentos.rfind("\", (");
        TextoEnVentana t{l.argumentos.substr(inicio, fin - inicio), 0, 0, 0, 0};
        float espaciado = 0;
        EXPECT_EQ(std::sscanf(l.argumentos.c_str() + fin + 3, "(%f, %f), %f, %f", &t.x, &t.y,
                              &t.tamano, &espaciado),
                  4)
            << l.argumentos;
        Font sinFuente{};
        t.ancho = MeasureTextEx(sinFuente, t.texto.c_str(), t.tamano, espaciado).x;
        v.push_back(t);
    }
    return v;
}

struct Tamano {
    int ancho, alto;
};

class TextosEnPantalla : public Editando, public ::testing::WithParamInterface<Tamano> {};

// The longest lines there can be: a pack with a name of the full 60 bytes, accents and all, a
// new level, a search cut short, a long message, the name field and the quit question open.
TEST_P(TextosEnPantalla, CadaLineaSeVeEnteraYLegible) {
    estado().anchoMonitor = GetParam().ancho;
    estado().altoMonitor = GetParam().alto;
    std::filesystem::create_directories("paquete-de-nombre-largo");
    editor = std::make_unique<Editor>(
        [](const Nivel&, const std::atomic<bool>&) { return Hallazgo(Alcance::SinRespuesta); });
    abrirRuta(*editor, "paquete-de-nombre-largo");
    editor->nombrePaquete = "Las cuevas más hondas de Núñez, ¿llegarás al fin? Ánim";
    ASSERT_EQ(editor->nombrePaquete.size(), 60u); // the most a name may take
    editor->nivelesPaquete = 4;
    editor->enDisco = false;
    editor->mensaje = "No se pudo guardar: no se puede crear /home/jugadora/niveles/"
                      "paquete-de-nombre-largo/archivonivel3.dat.tmp: permiso denegado";
    editor->mensajeError = true;
    esperarVeredictoEn(1);
    guion().raton({GetParam().ancho - 1.0f, GetParam().alto / 2.0f}, 0, 10);
    guion().tecla(KEY_F2, 4, 5);       // the name field, on the pack's name
    guion().tecla(KEY_ESCAPE, 8, 9);   // closes it
    guion().tecla(KEY_ESCAPE, 10, 11); // unsaved: ESC asks
    editor->plano.plataformas.push_back({500, 500});
    correrHasta(12);
    // The window as it opened there: the whole screen on the laptops.
    const float ancho = static_cast<float>(GetScreenWidth()),
                alto = static_cast<float>(GetScreenHeight());
    EXPECT_EQ(GetScreenWidth(), std::min(GetParam().ancho, ANCHO_VENTANA_EDITOR));
    for (int n : {2, 7, 11}) {
        const auto textos = textosDeVentana(n);
        EXPECT_GE(textos.size(), 4u) << "frame " << n; // two help rows, two status rows
        for (const TextoEnVentana& t : textos) {
            EXPECT_GE(t.x, 0) << t.texto;
            EXPECT_GE(t.y, 0) << t.texto;
            EXPECT_LE(t.x + t.ancho, ancho) << t.texto;
            EXPECT_LE(t.y + t.tamano, alto) << t.texto;
            EXPECT_GE(t.tamano, 10.0f) << t.texto;
        }
    }
    // Every line there is to see was drawn: the keys, the status, the message, the field.
    EXPECT_TRUE(dibujadoEn(2, "F2: nombre del paquete"));
    EXPECT_TRUE(dibujadoEn(2, "Esc: salir"));
    EXPECT_TRUE(dibujadoEn(2, "paquete «" + editor->nombrePaquete +
                                  "»   nivel 1 de 4   "
                                  "nuevo, sin guardar   ningún "
                                  "camino hallado (límite de "
                                  "búsqueda)"));
    EXPECT_TRUE(dibujadoEn(2, "permiso denegado"));
    EXPECT_TRUE(dibujadoEn(7, editor->nombrePaquete + "_"));
    EXPECT_TRUE(dibujadoEn(11, TEXTO_PREGUNTA_SALIDA));
}

INSTANTIATE_TEST_SUITE_P(Tamanos, TextosEnPantalla,
                         ::testing::Values(Tamano{1280, 720}, Tamano{1366, 768},
                                           Tamano{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.ancho) + "x" +
                                    std::to_string(info.param.alto);
                         });

} // namespace
} // namespace falso
