// Presenting the reference frame on any window: straight at 1920 x 1080 where the window keeps
// its picture, otherwise through a render target that keeps its contents between frames, so
// frames that never clear still build up as they do on the screen itself.
#include "base/pantalla.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rlgl.h"

#include "base/cierre.h"
#include "nucleo/constantes.h"
#include "base/juego.h"
#include "plataforma/ventana.h"

namespace {
// Flipped: a render target's rows run bottom to top.
constexpr Rectangle ORIGEN_LIENZO = {0.0f, 0.0f, ANCHO_REFERENCIA, -ALTO_REFERENCIA};

bool esReferencia(int ancho, int alto) {
    return ancho == static_cast<int>(ANCHO_REFERENCIA) && alto == static_cast<int>(ALTO_REFERENCIA);
}

// The mouse then reads in reference units; over the bars it reads outside the frame.
void mapearRaton(Rectangle destino) {
    SetMouseOffset(-static_cast<int>(destino.x), -static_cast<int>(destino.y));
    SetMouseScale(ANCHO_REFERENCIA / destino.width, ALTO_REFERENCIA / destino.height);
}

// The reference frame's target: a colour texture alone. LoadRenderTexture would attach a depth
// buffer as large again, which a game drawn in 2D never reads.
RenderTexture2D cargarLienzo() {
    constexpr int ANCHO = static_cast<int>(ANCHO_REFERENCIA);
    constexpr int ALTO = static_cast<int>(ALTO_REFERENCIA);
    RenderTexture2D lienzo = {};
    lienzo.id = rlLoadFramebuffer();
    if (lienzo.id == 0) return lienzo;
    lienzo.texture = {rlLoadTexture(nullptr, ANCHO, ALTO, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, 1),
                      ANCHO, ALTO, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    rlFramebufferAttach(lienzo.id, lienzo.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0,
                        RL_ATTACHMENT_TEXTURE2D, 0);
    rlFramebufferComplete(lienzo.id);
    return lienzo;
}

bool escalado(const Juego& juego) {
    return juego.pantalla.lienzo.id != 0;
}
} // namespace

Rectangle encajarReferencia(int anchoVentana, int altoVentana) {
    const float escala = std::min(static_cast<float>(anchoVentana) / ANCHO_REFERENCIA,
                                  static_cast<float>(altoVentana) / ALTO_REFERENCIA);
    const float ancho = std::round(ANCHO_REFERENCIA * escala);
    const float alto = std::round(ALTO_REFERENCIA * escala);
    return {std::floor((static_cast<float>(anchoVentana) - ancho) * 0.5f),
            std::floor((static_cast<float>(altoVentana) - alto) * 0.5f), ancho, alto};
}

int filtroParaEscala(Rectangle destino) {
    const float escala = destino.width / ANCHO_REFERENCIA;
    const bool entera = escala >= 1.0f && escala == std::floor(escala) &&
                        destino.height == ALTO_REFERENCIA * escala;
    return entera ? TEXTURE_FILTER_POINT : TEXTURE_FILTER_BILINEAR;
}

void prepararPantalla(MetricasPantalla& pantalla) {
    const int ancho = GetScreenWidth();
    const int alto = GetScreenHeight();
    // Straight to the window only where the window keeps its picture: the pause and the wipe
    // build up over the last frame.
    if (esReferencia(ancho, alto) && imagenSeConserva()) return;
    pantalla.lienzo = cargarLienzo();
    pantalla.destinoLienzo = encajarReferencia(ancho, alto);
    SetTextureFilter(pantalla.lienzo.texture, filtroParaEscala(pantalla.destinoLienzo));
    mapearRaton(pantalla.destinoLienzo);
}

void fijarMetricasReferencia(MetricasPantalla& pantalla) {
    pantalla.anchoVentana = ANCHO_REFERENCIA;
    pantalla.altoVentana = ALTO_REFERENCIA;
    pantalla.escalaX = pantalla.anchoVentana / ANCHO_REFERENCIA;
    pantalla.escalaY = pantalla.altoVentana / ALTO_REFERENCIA;
    pantalla.ySuelo = static_cast<float>(static_cast<int>(ALTO_REFERENCIA) / 6) * 5.0f;
    pantalla.anchoPantalla = pantalla.escalaX * ANCHO_REFERENCIA;
    pantalla.mitadAncho = pantalla.anchoPantalla * 0.5f;
    pantalla.mitadAlto = pantalla.escalaY * ALTO_REFERENCIA * 0.5f;
}

void liberarPantalla(Juego& juego) {
    if (!escalado(juego)) return;
    UnloadRenderTexture(juego.pantalla.lienzo);
    juego.pantalla.lienzo = {};
}

void empezarFotograma(Juego& juego) {
    if (escalado(juego))
        BeginTextureMode(juego.pantalla.lienzo);
    else
        BeginDrawing();
}

void presentarFotograma(Juego& juego) {
    if (!escalado(juego)) {
        EndDrawing();
        entregarEntrada();
        notarCierreVentana(juego.escenas);
        return;
    }
    EndTextureMode();
    BeginDrawing();
    ClearBackground(BLACK);
    // Added onto black, the target's colours arrive exactly, whatever alpha the translucent
    // layers left in it.
    BeginBlendMode(BLEND_ALPHA_PREMULTIPLY);
    DrawTexturePro(juego.pantalla.lienzo.texture, ORIGEN_LIENZO, juego.pantalla.destinoLienzo,
                   {0.0f, 0.0f}, 0.0f, WHITE);
    EndBlendMode(); // back to the alpha blending the game keeps on
    EndDrawing();
    entregarEntrada();
    notarCierreVentana(juego.escenas);
}

void retenerImagen(EstadoEscenas& escenas, int ms) {
    escenas.retencionMs = ms;
}

int tomarRetencion(EstadoEscenas& escenas) {
    return std::exchange(escenas.retencionMs, 0);
}
