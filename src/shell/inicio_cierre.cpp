// Start-up opens the window and the audio device, fixes the screen metrics, reads the
// progress and loads every asset; shutdown saves the progress and releases them all.
#include "shell/inicio_cierre.h"

#include <iostream>

#include "base/errores.h"
#include "base/juego.h"
#include "base/ventana.h"
#include "data/progreso.h"
#include "gameplay/camara.h"
#include "menus/pausa.h"

namespace {
constexpr int FPS_OBJETIVO = 240;
constexpr int TAMANO_FUENTE = 64;
constexpr const char* ICONO = "assets/player2.png";

// The asset catalogue, in loading order.
struct TexturaCatalogo {
    const char* archivo;
    Texture2D Juego::*destino;
};
constexpr TexturaCatalogo TEXTURAS[] = {
    {"assets/fondo.png", &Juego::texturaFondo},
    {"assets/plataforma.png", &Juego::texturaPlataforma},
    {"assets/suelo.png", &Juego::texturaSuelo},
    {"assets/fondoInicio.png", &Juego::fondoInicio},
};
constexpr const char* TEXTURAS_JUGADOR[NUM_FOTOGRAMAS_JUGADOR] = {
    "assets/player1.png", "assets/player2.png", "assets/player3.png",
    "assets/player4.png", "assets/player5.png", "assets/player6.png",
};
constexpr TexturaCatalogo TEXTURAS_FINALES[] = {
    {"assets/texturaBandera.png", &Juego::texturaBandera},
    {"assets/texturaBotonReinicio.png", &Juego::texturaBotonReinicio},
};

struct SonidoCatalogo {
    const char* archivo;
    Sound Juego::*destino;
};
constexpr SonidoCatalogo SONIDOS_AMBIENTE[] = {
    {"assets/sonidoAmbiente.mp3", &Juego::sonidoAmbiente},
    {"assets/inicio.mp3", &Juego::sonidoInicio},
    {"assets/sonidoMenu.mp3", &Juego::sonidoMenu},
};
constexpr SonidoCatalogo SONIDOS_EFECTOS[] = {
    {"assets/atravesar.wav", &Juego::sonidoAtravesar},
    {"assets/jump3.wav", &Juego::sonidoSalto},
    {"assets/shoot.wav", &Juego::sonidoDisparo},
    {"assets/sonidoBalaVacio.mp3", &Juego::sonidoBalaVacio},
};

struct FuenteCatalogo {
    const char* archivo;
    Font Juego::*destino;
};
constexpr FuenteCatalogo FUENTES[] = {
    {"assets/ancient.ttf", &Juego::fuenteTitulo},
    {"assets/firma2.ttf", &Juego::fuenteFirma},
    {"assets/emojis.ttf", &Juego::fuenteEmojis},
};

void cargarTexturas(Juego& juego) {
    for (const auto& t : TEXTURAS)
        juego.*t.destino = LoadTexture(t.archivo);
    for (int i = 0; i < NUM_FOTOGRAMAS_JUGADOR; ++i)
        juego.texturasJugador[i] = LoadTexture(TEXTURAS_JUGADOR[i]);
    for (const auto& t : TEXTURAS_FINALES)
        juego.*t.destino = LoadTexture(t.archivo);
}

// Each group entry is a copy of the same sound handle, so its volume is that sound's volume.
template <std::size_t N>
void cargarGrupo(Juego& juego, const SonidoCatalogo (&catalogo)[N], Sound (&grupo)[N]) {
    for (const auto& s : catalogo)
        juego.*s.destino = LoadSound(s.archivo);
    for (std::size_t i = 0; i < N; ++i)
        grupo[i] = juego.*catalogo[i].destino;
}

void cargarFuentes(Juego& juego) {
    for (const auto& f : FUENTES) {
        Font& fuente = juego.*f.destino;
        fuente = LoadFontEx(f.archivo, TAMANO_FUENTE, nullptr, 0);
        SetTextureFilter(fuente.texture, TEXTURE_FILTER_BILINEAR);
    }
}
} // namespace

void iniciarJuego(Juego& juego) {
    SetConfigFlags(FLAG_WINDOW_UNDECORATED);
    // Before the window exists both answer 0, which makes raylib size it to the monitor.
    InitWindow(GetMonitorWidth(0), GetMonitorHeight(0), "Titulo");
    if (!IsWindowReady()) throw ErrorFatal("no se pudo abrir la ventana");
    ajustarVentanaAlMonitor();
    Image icono = LoadImage(ICONO);
    SetWindowIcon(icono);
    UnloadImage(icono);
    InitAudioDevice();

    juego.anchoVentana = static_cast<float>(GetScreenWidth());
    juego.altoVentana = static_cast<float>(GetScreenHeight());
    juego.escalaX = juego.anchoVentana / ANCHO_REFERENCIA;
    juego.escalaY = juego.altoVentana / ALTO_REFERENCIA;

    juego.ejecutando = true;
    juego.jugando = false;
    juego.enSeleccionNivel = false;
    juego.enPausa = false;
    juego.panelVolumenAbierto = false;
    juego.panelTeclasAbierto = false;

    SetTargetFPS(FPS_OBJETIVO);
    BeginBlendMode(BLEND_ALPHA); // stays on for the whole run

    juego.ySuelo = static_cast<float>(GetScreenHeight() / 6) * 5.0f;
    juego.jugador.posicion = {0.0f, juego.ySuelo};

    juego.anchoPantalla = juego.escalaX * ANCHO_REFERENCIA;
    juego.mitadAncho = juego.anchoPantalla * 0.5f;
    juego.mitadAlto = juego.escalaY * ALTO_REFERENCIA * 0.5f;
    juego.camara.offset = {juego.mitadAncho, juego.mitadAlto};
    juego.camara.target = {juego.mitadAncho, juego.mitadAlto};
    juego.camara.rotation = 0.0f;
    juego.camara.zoom = 1.0f;
    juego.nPantalla = 1;
    juego.tiempoAnimacion = 0.0f;
    juego.xAnterior = 0.0f;

    calcularDisposicionPausa(juego);
    leerProgreso(juego);

    juego.nivel.numPlataformas = 0;
    juego.nivel.plataformas.reset();
    juego.nivel.posBandera = {0.0f, 0.0f};

    cargarTexturas(juego);
    juego.silenciado = false;
    juego.volumenAmbiente = 1.0f;
    juego.volumenEfectos = 1.0f;
    cargarGrupo(juego, SONIDOS_AMBIENTE, juego.sonidosAmbiente);
    cargarGrupo(juego, SONIDOS_EFECTOS, juego.sonidosEfectos);
    cargarFuentes(juego);

    std::cout << juego.jugador.posicion.x << "x - " << juego.jugador.posicion.y << "y \n"
              << std::endl;
    juego.fotogramaActual = 1;
    juego.nivelActual = NIVEL_NINGUNO;
}

void cerrarJuego(Juego& juego) {
    guardarProgreso(juego);
    UnloadTexture(juego.texturaFondo);
    UnloadTexture(juego.texturaSuelo);
    UnloadTexture(juego.fondoInicio);
    UnloadTexture(juego.texturaPlataforma);
    UnloadTexture(juego.texturaBotonReinicio);
    for (const Texture2D& t : juego.texturasJugador)
        UnloadTexture(t);
    UnloadTexture(juego.texturaBandera);
    for (const Sound& s :
         {juego.sonidoInicio, juego.sonidoSalto, juego.sonidoAtravesar, juego.sonidoAmbiente,
          juego.sonidoDisparo, juego.sonidoBalaVacio, juego.sonidoMenu})
        UnloadSound(s);
    UnloadFont(juego.fuenteTitulo);
    UnloadFont(juego.fuenteFirma);
    UnloadFont(juego.fuenteEmojis);
    CloseAudioDevice();
    CloseWindow();
    // The file streams and then the player go with the game context, in the entry routine.
    throw SalidaOrdenada{};
}
