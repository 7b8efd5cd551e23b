// Start-up and shutdown: the order of calls where it shows (window, audio, the catalogue's loads;
// every asset released once, the devices closed last), the screen metrics, the start-up line and
// the banner, the three orderly ways out and the fatal ends (no window, progress file unusable).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "base/juego.h"
#include "data/catalogo.h"
#include "escenario.h"
#include "plataforma/programa.h"
#include "plataforma/ventana.h"
#include "rlgl.h"
#include "shell/principal.h"

using namespace falso;

namespace {
class InicioCierre : public Escenario {};

constexpr const char* PROGRESO = "assets/infoNiveles.dat";
constexpr const char* PROGRESO_TEMPORAL = "assets/infoNiveles.dat.tmp";
constexpr const char* ERROR_PROGRESO = "Error al abrir archivo niveles\n\n";
constexpr const char* LINEA_INICIO_1080 = "0x - 900y \n\n";
constexpr Vector2 JUGAR = {960, 540};
constexpr Vector2 SALIR_TITULO = {960, 880};
constexpr Vector2 SALIR_PAUSA = {960, 787}; // the fourth pause entry on a 1920 x 1080 screen
constexpr Vector2 REINICIO = {1820, 100};

// Quit from the title at once: SALIR with the button already held.
void salirDesdeTitulo(Guion& g, int n = 0) {
    g.raton(SALIR_TITULO, n, n + 1).boton(MOUSE_BUTTON_LEFT, n, n + 1);
}

// The banner the player leaves at the very end: eight texts, a line feed and 108 characters each.
std::string banner() {
    const std::string raya = "\n" + std::string(108, '-');
    const std::string despedida =
        "\n" + std::string(39, '-') + "MENSAJE DESTRUCTOR DE JUGADOR" + std::string(40, '-');
    return raya + raya + raya + despedida + raya + raya + raya + raya;
}

// Every call from the first release of an asset on: the shutdown as recorded. (Start-up
// releases only the decoded pictures and waves it made its assets from.)
std::vector<std::string> cierre() {
    auto todas = textos();
    auto it = std::find_if(todas.begin(), todas.end(), [](const std::string& t) {
        return t.rfind("Unload", 0) == 0 && t.rfind("UnloadImage", 0) != 0 &&
               t.rfind("UnloadWave", 0) != 0;
    });
    return {it, todas.end()};
}

// The catalogue's pictures and sounds, in order: each is decoded off the main thread.
const std::vector<std::string> IMAGENES = {
    "assets/fondo.png",       "assets/plataforma.png",     "assets/suelo.png",
    "assets/fondoInicio.png", "assets/player1.png",        "assets/player2.png",
    "assets/player3.png",     "assets/player4.png",        "assets/player5.png",
    "assets/player6.png",     "assets/texturaBandera.png", "assets/texturaBotonReinicio.png",
};
const std::vector<std::string> ONDAS = {
    "assets/sonidoAmbiente.mp3",  "assets/inicio.mp3", "assets/sonidoMenu.mp3",
    "assets/atravesar.wav",       "assets/jump3.wav",  "assets/shoot.wav",
    "assets/sonidoBalaVacio.mp3",
};

const std::vector<std::string> ARCHIVOS_FUENTES = {"assets/ancient.ttf", "assets/firma2.ttf",
                                                   "assets/emojis.ttf"};

// The same call on each file, in order: "nombre(archivo)".
std::vector<std::string> llamadasCon(const std::string& nombre,
                                     const std::vector<std::string>& archivos) {
    std::vector<std::string> v;
    for (const auto& f : archivos)
        v.push_back(nombre + "(" + f + ")");
    return v;
}

std::vector<std::string> mas(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the main thread makes from the decoded files, in catalogue order; a file that is
// missing decodes to nothing: no texture is made from it, and its sound is the empty one.
std::vector<std::string> cargas(const std::set<std::string>& faltan = {}) {
    std::vector<std::string> v;
    for (const auto& f : IMAGENES)
        if (!faltan.count(f))
            v.insert(v.end(), {"LoadTextureFromImage(" + f + ")", "UnloadImage(" + f + ")"});
    for (const auto& f : ONDAS) {
        const std::string a = faltan.count(f) ? "" : f;
        v.insert(v.end(), {"LoadSoundFromWave(" + a + ")", "UnloadWave(" + a + ")"});
    }
    for (const auto& f : ARCHIVOS_FUENTES)
        v.insert(v.end(),
                 {"LoadFontEx(" + f + ", 64, NULL, 0)", "SetTextureFilter(" + f + "#textura, 1)"});
    return v;
}

// Every file of the catalogue decoded once, off the main thread.
std::vector<std::string> decodificaciones() {
    auto v = mas(llamadasCon("LoadImage", IMAGENES), llamadasCon("LoadWave", ONDAS));
    std::sort(v.begin(), v.end());
    return v;
}

// When start-up ends early, whatever the workers had decoded is released, and nothing else.
std::vector<std::string> liberacionesDeLoDecodificado() {
    const auto hechas = textosHilos();
    auto decodificado = [&](const std::string& llamada) {
        return std::binary_search(hechas.begin(), hechas.end(), llamada);
    };
    std::vector<std::string> v;
    for (const auto& f : IMAGENES)
        if (decodificado("LoadImage(" + f + ")")) v.push_back("UnloadImage(" + f + ")");
    for (const auto& f : ONDAS)
        if (decodificado("LoadWave(" + f + ")")) v.push_back("UnloadWave(" + f + ")");
    return v;
}

// The shutdown as recorded, checked for what it does: every asset of the catalogue released
// once, with nothing drawn or played among the releases, then the audio device closed, and the
// window last. The order among the releases is nobody's to see.
void comprobarCierre() {
    const auto c = cierre();
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[c.size() - 2], "CloseAudioDevice()");
    EXPECT_EQ(c.back(), "CloseWindow()");
    std::vector<std::string> liberados(c.begin(), c.end() - 2), catalogo;
    for (const TexturaCatalogo& t : TEXTURAS)
        catalogo.push_back("UnloadTexture(" + std::string(t.archivo) + ")");
    for (const SonidoCatalogo& s : SONIDOS)
        catalogo.push_back("UnloadSound(" + std::string(s.archivo) + ")");
    for (const FuenteCatalogo& f : FUENTES)
        catalogo.push_back("UnloadFont(" + std::string(f.archivo) + ")");
    std::sort(liberados.begin(), liberados.end());
    std::sort(catalogo.begin(), catalogo.end());
    EXPECT_EQ(liberados, catalogo);
}

// What start-up does up to the progress file: window, icon and audio. The frame rate, the exit
// key and the blending are settings, checked as the first frame finds them (inicioSinAjustes).
// raylib 6 opens a 0 x 0 window in full screen, which the game leaves for a borderless window
// covering the monitor; raylib 5.5 opens that window by itself.
const std::vector<std::string> HASTA_PROGRESO = {
    "SetConfigFlags(8)",
    "InitWindow(0, 0, Titulo)",
#if RAYLIB_VERSION_MAJOR >= 6
    "ToggleFullscreen()",
    "SetWindowState(8)",
    "SetWindowSize(1920, 1080)",
    "SetWindowPosition(0, 0)",
#endif
    "LoadImage(assets/player2.png)",
    "SetWindowIcon()",
    "UnloadImage(assets/player2.png)",
    "InitAudioDevice()",
};

// The calls as recorded, without the three settings start-up makes, after checking that they were
// made before the first frame and hold for the whole run: the game's rate, no exit key (ESC is the
// pause key, never raylib's), and alpha blending, set once.
std::vector<std::string> inicioSinAjustes() {
    EXPECT_EQ(estado().fpsObjetivo, 240);
    EXPECT_EQ(estado().teclaSalida, KEY_NULL);
    EXPECT_EQ(contar("SetTargetFPS"), 1);
    EXPECT_EQ(contar("SetExitKey"), 1);
    std::vector<std::string> v;
    bool dibujado = false;
    for (const auto& l : estado().llamadas) {
        dibujado = dibujado || l.nombre == "BeginDrawing";
        if (l.texto() == "BeginBlendMode(0)") {
            EXPECT_FALSE(dibujado) << "after the first frame";
        }
        if (l.nombre == "SetTargetFPS" || l.nombre == "SetExitKey" ||
            l.texto() == "BeginBlendMode(0)")
            continue;
        v.push_back(l.texto());
    }
    EXPECT_EQ(contar("BeginBlendMode") - contar("EndBlendMode"), 1); // on to the end
    return v;
}
} // namespace

TEST_F(InicioCierre, ArrancaEnElOrdenDelCatalogoYSaleConEstadoCero) {
    salirDesdeTitulo(guion());
    EXPECT_EQ(ejecutar(), 0);
    const std::vector<std::string> inicio = mas(HASTA_PROGRESO, cargas());
    auto todas = inicioSinAjustes();
    ASSERT_GE(todas.size(), inicio.size());
    EXPECT_EQ(std::vector<std::string>(todas.begin(), todas.begin() + inicio.size()), inicio);
    // Nothing is loaded or released between start-up and shutdown; the first frame follows.
    EXPECT_EQ(todas[inicio.size()], "PlaySound(assets/inicio.mp3)");
    EXPECT_EQ(contar("LoadTextureFromImage"), 12);
    EXPECT_EQ(contar("LoadSoundFromWave"), 7);
    EXPECT_EQ(contar("LoadFontEx"), 3);
    // The files themselves are read on worker threads, each once; the main thread reads
    // only the icon.
    EXPECT_EQ(textosHilos(), decodificaciones());
    EXPECT_EQ(llamadasA("LoadImage"), std::vector<std::string>{"LoadImage(assets/player2.png)"});
    EXPECT_EQ(contar("LoadWave") + contar("LoadTexture") + contar("LoadSound"), 0);
}

// Whatever start-up makes, the shutdown releases once, and that is the whole catalogue.
TEST_F(InicioCierre, CadaRecursoDelCatalogoSeCargaYSeLiberaUnaVez) {
    salirDesdeTitulo(guion());
    ASSERT_EQ(ejecutar(), 0);
    struct Par {
        const char* carga;
        const char* liberacion;
        std::vector<std::string> catalogo;
    };
    std::vector<std::string> texturas, sonidos, fuentes;
    for (const TexturaCatalogo& t : TEXTURAS)
        texturas.push_back(t.archivo);
    for (const SonidoCatalogo& s : SONIDOS)
        sonidos.push_back(s.archivo);
    for (const FuenteCatalogo& f : FUENTES)
        fuentes.push_back(f.archivo);
    for (Par p : {Par{"LoadTextureFromImage", "UnloadTexture", texturas},
                  Par{"LoadSoundFromWave", "UnloadSound", sonidos},
                  Par{"LoadFontEx", "UnloadFont", fuentes}}) {
        std::sort(p.catalogo.begin(), p.catalogo.end());
        EXPECT_EQ(archivosDe(p.carga), p.catalogo) << p.carga;
        EXPECT_EQ(archivosDe(p.liberacion), p.catalogo) << p.liberacion;
    }
}

TEST_F(InicioCierre, LosSonidosYSusGruposSonLosMismosManejadores) {
    salirDesdeTitulo(guion(), 2);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    std::vector<Sound> sonidos, grupos;
    std::vector<float> volumenes; // as start-up leaves them, when the first sound plays
    estado().alAnotar = [&](const Llamada& l) {
        if (l.nombre != "PlaySound" || !volumenes.empty()) return;
        sonidos = {juego->recursos.sonidoAmbiente, juego->recursos.sonidoInicio,
                   juego->recursos.sonidoMenu,     juego->recursos.sonidoAtravesar,
                   juego->recursos.sonidoSalto,    juego->recursos.sonidoDisparo,
                   juego->recursos.sonidoBalaVacio};
        grupos.assign(juego->recursos.sonidosAmbiente, juego->recursos.sonidosAmbiente + 3);
        grupos.insert(grupos.end(), juego->recursos.sonidosEfectos,
                      juego->recursos.sonidosEfectos + 4);
        for (const auto& s : estado().sonidos)
            volumenes.push_back(s.volumen);
    };
    ASSERT_EQ(ejecutar(std::move(propio)), 0);
    ASSERT_EQ(sonidos.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // Each group entry is the named sound's own handle, and the handle is its file's sound.
        EXPECT_EQ(grupos[i].stream.buffer, sonidos[i].stream.buffer) << ONDAS[i];
        const auto h = reinterpret_cast<std::uintptr_t>(sonidos[i].stream.buffer);
        ASSERT_GE(h, 1u);
        ASSERT_LE(h, estado().sonidos.size());
        EXPECT_EQ(estado().sonidos[h - 1].archivo, ONDAS[i]);
    }
    // Start-up sets no volume: every sound is at raylib's default.
    EXPECT_EQ(volumenes, std::vector<float>(7, 1.0f));
}

// A missing picture is simply not seen and a missing sound not heard; the game goes on.
TEST_F(InicioCierre, UnArchivoQueFaltaNoSeVeNiSeOyeYElJuegoSigue) {
    estado().ausentes = {"assets/fondoInicio.png", "assets/inicio.mp3"};
    salirDesdeTitulo(guion(), 2);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    Texture2D fondoInicio{}, texturaFondo{};
    Sound sonidoInicio{}, enGrupo{};
    estado().alPresentar = [&](int n) {
        if (n != 1) return;
        fondoInicio = juego->recursos.fondoInicio;
        texturaFondo = juego->recursos.texturaFondo;
        sonidoInicio = juego->recursos.sonidoInicio;
        enGrupo = juego->recursos.sonidosAmbiente[1];
    };
    ASSERT_EQ(ejecutar(std::move(propio)), 0);
    const auto inicio =
        mas(HASTA_PROGRESO, cargas({"assets/fondoInicio.png", "assets/inicio.mp3"}));
    auto todas = inicioSinAjustes();
    ASSERT_GE(todas.size(), inicio.size());
    EXPECT_EQ(std::vector<std::string>(todas.begin(), todas.begin() + inicio.size()), inicio);
    EXPECT_EQ(fondoInicio.id, 0u);
    EXPECT_EQ(sonidoInicio.stream.buffer, nullptr);
    EXPECT_EQ(enGrupo.stream.buffer, nullptr);
    EXPECT_NE(texturaFondo.id, 0u);
    EXPECT_EQ(estado().fotogramas, 2);
    EXPECT_EQ(salida(), LINEA_INICIO_1080 + banner());
}

TEST_F(InicioCierre, LiberaTodoUnaVezYCierraAudioYVentanaAlFinal) {
    salirDesdeTitulo(guion());
    ASSERT_EQ(ejecutar(), 0);
    comprobarCierre();
    EXPECT_FALSE(estado().dispositivoAudio);
    EXPECT_FALSE(estado().ventanaAbierta);
}

TEST_F(InicioCierre, LineaDeInicioConVaciadoYBannerSinFinDeLineaAlFinal) {
    salirDesdeTitulo(guion());
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(salida(), LINEA_INICIO_1080 + banner());
    // The start-up line is flushed; the banner has no flush of its own.
    ASSERT_FALSE(salidaEstandar.vaciados.empty());
    EXPECT_EQ(salidaEstandar.vaciados.front(), std::string(LINEA_INICIO_1080).size());
    EXPECT_EQ(salidaEstandar.vaciados.back(), std::string(LINEA_INICIO_1080).size());
    EXPECT_EQ(errores(), "");
}

// Screen metrics on several monitors: the window covers the monitor wherever it sits on the
// desktop, and the game lays everything out in the 1920 x 1080 reference frame, which reaches a
// window of another size through a target scaled to fit, centred, the mouse mapped back.
struct Monitor {
    int ancho, alto;
    Rectangle destino; // the picture's place in the window
    int filtro;        // how the target is scaled there
    Vector2 origen = {0, 0};
};

class Metricas : public Escenario, public ::testing::WithParamInterface<Monitor> {};

TEST_P(Metricas, SonLasDeReferenciaYElLienzoEncajaEnLaVentana) {
    const Monitor m = GetParam();
    const bool directo = m.ancho == 1920 && m.alto == 1080;
    estado().anchoMonitor = m.ancho;
    estado().altoMonitor = m.alto;
    estado().origenMonitor = m.origen;
    // SALIR, 340 below the reference frame's middle, where the window shows it.
    const float escala = m.destino.width / 1920.0f;
    guion()
        .raton({m.destino.x + 960.0f * escala, m.destino.y + 880.0f * escala}, 1, 2)
        .boton(MOUSE_BUTTON_LEFT, 1, 2);
    auto propio = std::make_unique<Juego>();
    Juego* juego = propio.get();
    Juego visto;
    Estado ventana;
    estado().alPresentar = [&](int n) {
        if (n != 1) return;
        ventana = estado();
        visto.pantalla.anchoVentana = juego->pantalla.anchoVentana;
        visto.pantalla.altoVentana = juego->pantalla.altoVentana;
        visto.pantalla.escalaX = juego->pantalla.escalaX;
        visto.pantalla.escalaY = juego->pantalla.escalaY;
        visto.pantalla.anchoPantalla = juego->pantalla.anchoPantalla;
        visto.partida.camara = juego->partida.camara;
        visto.pantalla.ySuelo = juego->pantalla.ySuelo;
        visto.partida.jugador.posicion = juego->partida.jugador.posicion;
        visto.partida.nPantalla = juego->partida.nPantalla;
        visto.menus.capaPausa = juego->menus.capaPausa;
    };
    ASSERT_EQ(ejecutar(std::move(propio)), 0);

    EXPECT_EQ(llamadasA("InitWindow"), std::vector<std::string>{"InitWindow(0, 0, Titulo)"});
    // The first frame is drawn in a borderless window exactly covering the monitor.
    EXPECT_FALSE(ventana.pantallaCompleta);
    EXPECT_TRUE(ventana.sinBordes);
    EXPECT_EQ(ventana.anchoPantalla, m.ancho);
    EXPECT_EQ(ventana.altoPantalla, m.alto);
    EXPECT_EQ(ventana.xVentana, static_cast<int>(m.origen.x));
    EXPECT_EQ(ventana.yVentana, static_cast<int>(m.origen.y));
    EXPECT_EQ(visto.pantalla.anchoVentana, 1920.0f);
    EXPECT_EQ(visto.pantalla.altoVentana, 1080.0f);
    EXPECT_EQ(visto.pantalla.escalaX, 1.0f);
    EXPECT_EQ(visto.pantalla.escalaY, 1.0f);
    EXPECT_EQ(visto.pantalla.anchoPantalla, 1920.0f);
    EXPECT_EQ(visto.partida.camara.offset.x, 960.0f);
    EXPECT_EQ(visto.partida.camara.offset.y, 540.0f);
    EXPECT_EQ(visto.partida.camara.target.x, 960.0f);
    EXPECT_EQ(visto.partida.camara.target.y, 540.0f);
    EXPECT_EQ(visto.partida.camara.rotation, 0.0f);
    EXPECT_EQ(visto.partida.camara.zoom, 1.0f);
    EXPECT_EQ(visto.partida.nPantalla, 1);
    EXPECT_EQ(visto.pantalla.ySuelo, 900.0f);
    EXPECT_EQ(visto.partida.jugador.posicion.x, 0.0f);
    EXPECT_EQ(visto.partida.jugador.posicion.y, 900.0f);
    EXPECT_EQ(visto.menus.capaPausa.width, 1520.0f);
    EXPECT_EQ(visto.menus.capaPausa.height, 680.0f);
    EXPECT_EQ(salida().substr(0, std::string(LINEA_INICIO_1080).size()), LINEA_INICIO_1080);

    if (directo) {
        // Straight to the window: no target, no mapping, no extra pass.
        for (const char* llamada :
             {"rlLoadFramebuffer", "rlLoadTexture", "BeginTextureMode", "DrawTexturePro",
              "SetMouseOffset", "SetMouseScale", "UnloadRenderTexture"})
            EXPECT_EQ(contar(llamada), 0) << llamada;
        return;
    }
    // One target of the reference size with its colour texture alone: no depth buffer, which
    // would take as much memory again for a 2D game.
    EXPECT_EQ(contar("LoadRenderTexture"), 0);
    EXPECT_EQ(llamadasA("rlLoadTexture"),
              std::vector<std::string>{"rlLoadTexture(vacía, 1920, 1080, " +
                                       std::to_string(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) + ", 1)"});
    const auto uniones = llamadasA("rlFramebufferAttach");
    ASSERT_EQ(uniones.size(), 1u);
    EXPECT_NE(uniones[0].find(", lienzo, " + std::to_string(RL_ATTACHMENT_COLOR_CHANNEL0) + ", " +
                              std::to_string(RL_ATTACHMENT_TEXTURE2D) + ", 0)"),
              std::string::npos)
        << uniones[0];
    EXPECT_EQ(contar("rlLoadFramebuffer"), 1);
    EXPECT_EQ(llamadasA("SetTextureFilter").front(),
              "SetTextureFilter(lienzo, " + std::to_string(m.filtro) + ")");
    EXPECT_EQ(llamadasA("SetMouseOffset"),
              std::vector<std::string>{"SetMouseOffset(" +
                                       std::to_string(-static_cast<int>(m.destino.x)) + ", " +
                                       std::to_string(-static_cast<int>(m.destino.y)) + ")"});
    // Window pixels back to reference units: the picture's corners are the frame's corners.
    const Vector2 d = estado().desplazamientoRaton, k = estado().escalaRaton;
    EXPECT_NEAR((m.destino.x + d.x) * k.x, 0.0f, 0.01f);
    EXPECT_NEAR((m.destino.y + d.y) * k.y, 0.0f, 0.01f);
    EXPECT_NEAR((m.destino.x + m.destino.width + d.x) * k.x, 1920.0f, 0.01f);
    EXPECT_NEAR((m.destino.y + m.destino.height + d.y) * k.y, 1080.0f, 0.01f);
    const std::string presentar = "DrawTexturePro(lienzo, [0, 0, 1920, -1080], [" +
                                  formato(m.destino.x) + ", " + formato(m.destino.y) + ", " +
                                  formato(m.destino.width) + ", " + formato(m.destino.height) +
                                  "], (0, 0), 0, WHITE)";
    EXPECT_EQ(contar("DrawTexturePro"), contar("EndDrawing"));
    EXPECT_EQ(llamadasA("DrawTexturePro").front(), presentar);
    // The target goes before the window that holds it.
    const auto todas = textos();
    const auto libera = std::find(todas.begin(), todas.end(), "UnloadRenderTexture(lienzo)");
    const auto cierra = std::find(todas.begin(), todas.end(), "CloseWindow()");
    EXPECT_LT(libera, cierra);
}

INSTANTIATE_TEST_SUITE_P(
    Monitores, Metricas,
    ::testing::Values(Monitor{1920, 1080, {0, 0, 1920, 1080}, TEXTURE_FILTER_POINT},
                      Monitor{1280, 720, {0, 0, 1280, 720}, TEXTURE_FILTER_BILINEAR},
                      Monitor{1366, 768, {0, 0, 1365, 768}, TEXTURE_FILTER_BILINEAR},
                      Monitor{2560, 1440, {0, 0, 2560, 1440}, TEXTURE_FILTER_BILINEAR},
                      // Exactly twice the frame: whole pixels, kept square.
                      Monitor{3840, 2160, {0, 0, 3840, 2160}, TEXTURE_FILTER_POINT},
                      // Wider or squarer than 16:9: bars at the sides or above and below.
                      Monitor{2560, 1080, {320, 0, 1920, 1080}, TEXTURE_FILTER_POINT},
                      Monitor{3440, 1440, {440, 0, 2560, 1440}, TEXTURE_FILTER_BILINEAR},
                      Monitor{1280, 1024, {0, 152, 1280, 720}, TEXTURE_FILTER_BILINEAR},
                      // A second monitor to the right of a first one.
                      Monitor{1280, 720, {0, 0, 1280, 720}, TEXTURE_FILTER_BILINEAR, {1920, 0}}));

// The three orderly ways out. Each rewrites the progress file before anything is released.
struct Salida {
    const char* nombre;
    void (*preparar)(Guion&);
    const char* ultimaAntesDelCierre; // the last call before the shutdown (a prefix)
    bool detieneMusicaMenu;
};

void salirPorTitulo(Guion& g) {
    salirDesdeTitulo(g);
}
void salirPorPausa(Guion& g) {
    // ENTER after the first title frame starts play; ESC released after the playing frame pauses.
    g.tecla(KEY_ENTER, 1, 2).tecla(KEY_ESCAPE, 1, 2).clic(SALIR_PAUSA, 2);
}
void salirPorSeleccion(Guion& g) {
    g.clic(JUGAR, 0).tecla(KEY_P, 1, 2);
}

const Salida SALIDAS[] = {
    {"SalirDelTitulo", salirPorTitulo, "SetSoundVolume(assets/inicio.mp3, 0.2)", false},
    {"SalirDeLaPausa", salirPorPausa, "StopSound(assets/sonidoMenu.mp3)", true},
    {"TeclaPEnLaSeleccion", salirPorSeleccion, "EndDrawing()", false},
};

class Salidas : public Escenario, public ::testing::WithParamInterface<Salida> {};

TEST_P(Salidas, GuardaElProgresoAntesDeLiberarYTerminaConCero) {
    // Entries 2, 0 and 255 read as locked and are written as -1; extra bytes are dropped.
    auto inicial = bytesProgreso(1, 2, 0, 255);
    inicial.insert(inicial.end(), {7, 7, 7, 7});
    escribir(PROGRESO, inicial);
    GetParam().preparar(guion());

    std::vector<std::uint8_t> alLiberar;
    bool visto = false;
    estado().alAnotar = [&](const Llamada& l) {
        if (!visto && l.nombre == "UnloadTexture") {
            visto = true;
            alLiberar = leer(PROGRESO);
        }
    };
    ASSERT_EQ(ejecutar(), 0);
    EXPECT_EQ(alLiberar, bytesProgreso(1, -1, -1, -1));
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, -1, -1, -1));
    EXPECT_FALSE(existe(PROGRESO_TEMPORAL));
    comprobarCierre();

    // The frame in which the player quit is never presented, and nothing of it is drawn: the
    // screen keeps the last picture presented until the window closes.
    auto todas = textos();
    const auto enCierre = cierre().size();
    const auto inicioCierre = todas.size() - enCierre;
    const auto ultimoFin = std::find(todas.rbegin() + enCierre, todas.rend(), "EndDrawing()");
    const std::vector<std::string> interrumpido(ultimoFin.base(), todas.begin() + inicioCierre);
    for (const std::string& t : interrumpido)
        EXPECT_TRUE(t.rfind("Draw", 0) != 0 && t.rfind("BeginDrawing", 0) != 0 &&
                    t.rfind("BeginTextureMode", 0) != 0 && t.rfind("BeginMode2D", 0) != 0 &&
                    t.rfind("ClearBackground", 0) != 0)
            << t;
    EXPECT_EQ(todas[inicioCierre - 1].rfind(GetParam().ultimaAntesDelCierre, 0), 0u)
        << todas[inicioCierre - 1];
    // Only the pause menu stops a sound on its way out.
    const auto paradas =
        std::count_if(interrumpido.begin(), interrumpido.end(),
                      [](const std::string& t) { return t.rfind("StopSound", 0) == 0; });
    EXPECT_EQ(paradas, GetParam().detieneMusicaMenu ? 1 : 0);

    EXPECT_EQ(salida(), LINEA_INICIO_1080 + banner());
    EXPECT_EQ(errores(), "");
}

INSTANTIATE_TEST_SUITE_P(TresCaminos, Salidas, ::testing::ValuesIn(SALIDAS),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InicioCierre, SinArchivoDeProgresoTerminaAntesDeCargarNada) {
    borrar(PROGRESO);
    salirDesdeTitulo(guion());
    EXPECT_EQ(ejecutar(), 1);
    // The window and the audio device are already open; no texture, sound or font is made,
    // and the files decoded so far are released.
    EXPECT_EQ(inicioSinAjustes(), mas(HASTA_PROGRESO, liberacionesDeLoDecodificado()));
    // The game's message, then the file by its full path and where the game reads from.
    EXPECT_EQ(errores(), ERROR_PROGRESO + ("No se puede leer " +
                                           (carpeta / PROGRESO).lexically_normal().string() +
                                           ": no existe. El juego lee sus datos de assets/ en "
                                           "la carpeta donde se arranca: arráncalo desde su "
                                           "carpeta, la que tiene assets/\n"));
    EXPECT_EQ(salida(), "");
    EXPECT_FALSE(existe(PROGRESO));
}

// How the run ended decides how the process ends: after a fatal error the window and the audio
// device are still open, so the entry closes just those two and ends the process on the spot; an
// orderly exit has closed them, and a bad command line never opened them.
struct FinDelPrograma {
    const char* nombre;
    std::vector<std::string> args;
    bool sinProgreso;
    int estado;
    bool abandonado;
};
const FinDelPrograma FINES[] = {
    {"Ordenado", {}, false, 0, false},
    {"ErrorFatal", {}, true, 1, true},
    {"LineaDeOrdenesMala", {"--volar"}, false, 2, false},
};
class FinPrograma : public Escenario, public ::testing::WithParamInterface<FinDelPrograma> {};

TEST_P(FinPrograma, SoloTrasUnErrorFatalElProcesoTerminaAlInstante) {
    const FinDelPrograma& c = GetParam();
    if (c.sinProgreso) borrar(PROGRESO);
    salirDesdeTitulo(guion());
    auto juego = std::make_unique<Juego>();
    Juego* propio = juego.get();
    EjecucionJuego ejecucion(std::move(juego));
    EXPECT_EQ(correrEnEscritorio(ejecucion, c.args), c.estado);
    EXPECT_EQ(ejecucion.abandonado(), c.abandonado);
    const std::size_t antes = textos().size();
    cerrarDispositivosAbandonados();
    const std::vector<std::string> todos = textos();
    const std::vector<std::string> cerrados(todos.begin() + antes, todos.end());
    const std::vector<std::string> esperados =
        c.abandonado ? std::vector<std::string>{"CloseAudioDevice()", "CloseWindow()"}
                     : std::vector<std::string>{};
    EXPECT_EQ(cerrados, esperados);
    if (c.estado != 0) abandonados.emplace_back(propio); // left behind, as the process would
}

INSTANTIATE_TEST_SUITE_P(TresFines, FinPrograma, ::testing::ValuesIn(FINES),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InicioCierre, SinVentanaTerminaConEstadoUnoYNoSigue) {
    estado().ventanaLista = false;
    salirDesdeTitulo(guion());
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(textos(), mas({"SetConfigFlags(8)", "InitWindow(0, 0, Titulo)"},
                            liberacionesDeLoDecodificado()));
    EXPECT_EQ(errores().rfind("no se pudo abrir la ventana", 0), 0u) << errores();
    EXPECT_EQ(salida(), "");
    EXPECT_EQ(leer(PROGRESO), bytesProgreso(1, -1, -1, -1));
}

// The progress file cannot be written on the way out: fatal, the old file stays, no banner.
struct Escritura {
    const char* nombre;
    bool reiniciar; // press the reset button first: the change must not reach the file
};

class ProgresoNoEscribible : public Escenario, public ::testing::WithParamInterface<Escritura> {};

TEST_P(ProgresoNoEscribible, TerminaConErrorYDejaElArchivoComoEstaba) {
    const auto antiguo = bytesProgreso(1, 1, 1, 1);
    escribir(PROGRESO, antiguo);
    // A folder where the temporary file should go makes its opening fail, even for root.
    std::filesystem::create_directory(PROGRESO_TEMPORAL);
    if (GetParam().reiniciar) {
        guion().clic(REINICIO, 0);
        salirDesdeTitulo(guion(), 2);
    } else {
        salirDesdeTitulo(guion());
    }
    EXPECT_EQ(ejecutar(), 1);
    EXPECT_EQ(leer(PROGRESO), antiguo);
    // The reason is the system's for the file the save could not make beside it.
    EXPECT_EQ(errores(), ERROR_PROGRESO + ("No se puede guardar " +
                                           (carpeta / PROGRESO).lexically_normal().string() +
                                           ": es una carpeta\n"));
    // Nothing of the shutdown runs and the player says no goodbye.
    EXPECT_EQ(contar("UnloadTexture"), 0);
    EXPECT_EQ(contar("UnloadSound"), 0);
    EXPECT_EQ(contar("CloseAudioDevice"), 0);
    EXPECT_EQ(contar("CloseWindow"), 0);
    EXPECT_EQ(salida(), LINEA_INICIO_1080);
}

INSTANTIATE_TEST_SUITE_P(Casos, ProgresoNoEscribible,
                         ::testing::Values(Escritura{"SinCambios", false},
                                           Escritura{"TrasReiniciar", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InicioCierre, LasMetricasNoCambianAlPasarAPantallaCompleta) {
    // KEY_P released on the title toggles full screen; the screen then answers another size.
    guion().tecla(KEY_P, 0, 1).tecla(KEY_ENTER, 3, 4);
    estado().alPresentar = [](int n) {
        if (n != 2) return;
        estado().anchoPantalla = 1280;
        estado().altoPantalla = 720;
    };
    estado().limiteFotogramas = 3;
    EXPECT_THROW(ejecutar(), FinGuion);
    // The title's toggle, in its second frame (start-up may have toggled once before).
    const auto cambios =
        std::count_if(estado().llamadas.begin(), estado().llamadas.end(), [](const Llamada& l) {
            return l.nombre == "ToggleFullscreen" && l.fotograma == 1;
        });
    EXPECT_EQ(cambios, 1);
    const auto camaras = llamadasA("BeginMode2D");
    ASSERT_EQ(camaras.size(), 1u);
    EXPECT_EQ(camaras[0].rfind("BeginMode2D(offset (960, 540)", 0), 0u) << camaras[0];
}
