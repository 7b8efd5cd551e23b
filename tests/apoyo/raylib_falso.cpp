// The stand-in's raylib functions: C linkage, the same signatures as raylib.h.
// Queries answer from the script; everything that draws, plays or changes state is recorded.
#include "raylib_falso.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "rlgl.h"

#include "plataforma/espera.h"

namespace falso {

namespace {
Estado& e() {
    return estado();
}

// Decoding runs on worker threads: what they touch is kept under this lock.
std::mutex& cerrojo() {
    static std::mutex m;
    return m;
}

void anotar(std::string nombre, std::string argumentos = "") {
    if (std::this_thread::get_id() != e().hiloPrincipal) {
        std::lock_guard<std::mutex> l(cerrojo());
        e().llamadasHilos.push_back({std::move(nombre), std::move(argumentos), e().fotogramas});
        return;
    }
    {
        std::lock_guard<std::mutex> l(cerrojo());
        e().llamadas.push_back({std::move(nombre), std::move(argumentos), e().fotogramas});
    }
    if (e().alAnotar) e().alAnotar(e().llamadas.back());
}

// Decoded data is a token standing for its file; a missing file decodes to nothing.
void* decodificar(const std::string& archivo) {
    std::lock_guard<std::mutex> l(cerrojo());
    if (e().ausentes.count(archivo)) return nullptr;
    static std::uintptr_t ultimo = 0;
    e().datos[++ultimo] = archivo;
    return reinterpret_cast<void*>(ultimo);
}
std::string archivoDe(const void* datos) {
    std::lock_guard<std::mutex> l(cerrojo());
    auto it = e().datos.find(reinterpret_cast<std::uintptr_t>(datos));
    return it == e().datos.end() ? "" : it->second;
}

std::string color(Color c) {
    struct Nombre {
        Color c;
        const char* nombre;
    };
    static const Nombre nombres[] = {
        {WHITE, "WHITE"},       {BLACK, "BLACK"},
        {GREEN, "GREEN"},       {RED, "RED"},
        {GRAY, "GRAY"},         {GOLD, "GOLD"},
        {SKYBLUE, "SKYBLUE"},   {RAYWHITE, "RAYWHITE"},
        {DARKGRAY, "DARKGRAY"}, {LIGHTGRAY, "LIGHTGRAY"},
        {ORANGE, "ORANGE"},     {YELLOW, "YELLOW"},
    };
    for (const auto& n : nombres)
        if (n.c.r == c.r && n.c.g == c.g && n.c.b == c.b && n.c.a == c.a) return n.nombre;
    return "{" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + "}";
}

std::string v2(Vector2 v) {
    return "(" + formato(v.x) + ", " + formato(v.y) + ")";
}
std::string rect(Rectangle r) {
    return "[" + formato(r.x) + ", " + formato(r.y) + ", " + formato(r.width) + ", " +
           formato(r.height) + "]";
}
std::string textura(Texture2D t) {
    auto it = e().texturas.find(t.id);
    return it == e().texturas.end() ? "textura?" : it->second;
}
std::string fuente(Font f) {
    auto it = e().fuentes.find(f.texture.id);
    return it == e().fuentes.end() ? "fuente?" : it->second;
}
EstadoSonido* sonidoDe(Sound s) {
    auto h = reinterpret_cast<std::uintptr_t>(s.stream.buffer);
    if (h == 0 || h > e().sonidos.size()) return nullptr;
    return &e().sonidos[h - 1];
}
std::string nombreSonido(Sound s) {
    EstadoSonido* es = sonidoDe(s);
    return es ? es->archivo : "sonido?";
}

const Entrada& entrada(int n) {
    static const Entrada vacia;
    if (n < 0) return vacia;
    auto& v = e().guion.entradas;
    return n < static_cast<int>(v.size()) ? v[n] : vacia;
}
const Entrada& actual() {
    return entrada(e().fotogramas);
}
const Entrada& previa() {
    return entrada(e().fotogramas - 1);
}
bool tiene(const std::set<int>& s, int x) {
    return s.count(x) != 0;
}
unsigned siguienteId() {
    static unsigned id = 100;
    return ++id;
}
} // namespace

Estado& estado() {
    static Estado s;
    return s;
}

void reiniciar() {
    estado() = Estado{};
}

Entrada& Guion::en(int n) {
    while (static_cast<int>(entradas.size()) <= n) {
        Entrada nueva;
        nueva.dt = dtPorDefecto;
        if (!entradas.empty()) nueva.raton = entradas.back().raton;
        entradas.push_back(nueva);
    }
    return entradas[n];
}
Guion& Guion::tecla(int t, int desde, int hasta) {
    for (int n = desde; n < hasta; ++n)
        en(n).teclas.insert(t);
    return *this;
}
Guion& Guion::boton(int b, int desde, int hasta) {
    for (int n = desde; n < hasta; ++n)
        en(n).botones.insert(b);
    return *this;
}
Guion& Guion::raton(Vector2 p, int desde, int hasta) {
    for (int n = desde; n < hasta; ++n)
        en(n).raton = p;
    // Later entries keep the pointer where it was left.
    for (std::size_t n = hasta; n < entradas.size(); ++n)
        entradas[n].raton = p;
    return *this;
}
Guion& Guion::dt(float s, int desde, int hasta) {
    for (int n = desde; n < hasta; ++n)
        en(n).dt = s;
    return *this;
}
Guion& Guion::clic(Vector2 p, int n) {
    raton(p, n > 0 ? n - 1 : 0, n + 2);
    return boton(MOUSE_BUTTON_LEFT, n, n + 1);
}
Guion& Guion::clicDerecho(Vector2 p, int n) {
    raton(p, n > 0 ? n - 1 : 0, n + 2);
    return boton(MOUSE_BUTTON_RIGHT, n, n + 1);
}
Guion& Guion::rueda(float muescas, int n) {
    en(n).rueda = muescas;
    return *this;
}
Guion& Guion::mando(int b, int desde, int hasta) {
    for (int n = desde; n < hasta; ++n)
        en(n).mando.insert(b);
    return *this;
}
Guion& Guion::eje(float x, int desde, int hasta) {
    for (int n = desde; n < hasta; ++n)
        en(n).ejeX = x;
    return *this;
}
Guion& Guion::cerrar(int n) {
    en(n).cerrar = true;
    return *this;
}
Guion& Guion::escribir(const std::string& texto, int n) {
    // UTF-8 to code points.
    for (std::size_t i = 0; i < texto.size();) {
        const unsigned char b = static_cast<unsigned char>(texto[i]);
        const int largo = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        int c = largo == 1 ? b : b & (0xFF >> (largo + 1));
        for (int k = 1; k < largo && i + k < texto.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(texto[i + k]) & 0x3F);
        en(n).caracteres.push_back(c);
        i += static_cast<std::size_t>(largo);
    }
    return *this;
}

EstadoSonido& sonido(const std::string& archivo) {
    for (auto& s : e().sonidos)
        if (s.archivo == archivo) return s;
    static EstadoSonido ninguno;
    ninguno = EstadoSonido{};
    return ninguno;
}
void terminarSonido(const std::string& archivo) {
    EstadoSonido& s = sonido(archivo);
    s.reproduciendo = false;
    s.pausado = false;
}
std::vector<std::string> textos() {
    std::vector<std::string> v;
    for (const auto& l : e().llamadas)
        v.push_back(l.texto());
    return v;
}
std::vector<std::string> textos(int fotograma) {
    std::vector<std::string> v;
    for (const auto& l : e().llamadas)
        if (l.fotograma == fotograma) v.push_back(l.texto());
    return v;
}
std::vector<std::string> textosHilos() {
    std::vector<std::string> v;
    for (const auto& l : e().llamadasHilos)
        v.push_back(l.texto());
    std::sort(v.begin(), v.end());
    return v;
}
std::vector<std::string> llamadasA(const std::string& nombre) {
    std::vector<std::string> v;
    for (const auto& l : e().llamadas)
        if (l.nombre == nombre) v.push_back(l.texto());
    return v;
}
int contar(const std::string& nombre) {
    return static_cast<int>(llamadasA(nombre).size());
}
std::vector<std::string> archivosDe(const std::string& nombre) {
    std::vector<std::string> v;
    for (const auto& l : e().llamadas)
        if (l.nombre == nombre) v.push_back(l.argumentos.substr(0, l.argumentos.find(", ")));
    std::sort(v.begin(), v.end());
    return v;
}

std::string formato(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace falso

using namespace falso;

extern "C" {

// Window and screen.
void SetConfigFlags(unsigned int flags) {
    anotar("SetConfigFlags", std::to_string(flags));
    e().banderas = flags;
}
int GetMonitorWidth(int m) {
    return e().ventanaAbierta ? (m == 0 ? e().anchoMonitor : 0) : 0;
}
int GetMonitorHeight(int m) {
    return e().ventanaAbierta ? (m == 0 ? e().altoMonitor : 0) : 0;
}
// Like raylib's desktop back end: 5.5 sizes a 0 x 0 window to its monitor, while 6 opens it in
// exclusive full screen with a small centred window to fall back to.
void InitWindow(int w, int h, const char* titulo) {
    anotar("InitWindow", std::to_string(w) + ", " + std::to_string(h) + ", " + titulo);
    e().ventanaAbierta = e().ventanaLista;
    e().sinBordes = (e().banderas & FLAG_WINDOW_UNDECORATED) != 0;
    e().oculta = (e().banderas & FLAG_WINDOW_HIDDEN) != 0;
    e().anchoPantalla = w > 0 ? w : e().anchoMonitor;
    e().altoPantalla = h > 0 ? h : e().altoMonitor;
    e().xVentana = static_cast<int>(e().origenMonitor.x);
    e().yVentana = static_cast<int>(e().origenMonitor.y);
#if RAYLIB_VERSION_MAJOR >= 6
    if (w == 0 || h == 0) {
        e().pantallaCompleta = true;
        e().anchoPrevio = 800;
        e().altoPrevio = 450;
        e().xPrevia = e().xVentana + e().anchoMonitor / 2 - 800 / 2;
        e().yPrevia = e().yVentana + e().altoMonitor / 2 - 450 / 2;
    }
#endif
}
// No native window behind the stand-in's.
void* GetWindowHandle(void) {
    return nullptr;
}

bool IsWindowReady(void) {
    return e().ventanaAbierta;
}
void CloseWindow(void) {
    anotar("CloseWindow");
    e().ventanaAbierta = false;
}
void ToggleFullscreen(void) {
    anotar("ToggleFullscreen");
    e().pantallaCompleta = !e().pantallaCompleta;
#if RAYLIB_VERSION_MAJOR >= 6
    // Full screen takes the monitor's size; leaving it restores the window and its decorations.
    if (e().pantallaCompleta) {
        e().anchoPrevio = e().anchoPantalla;
        e().altoPrevio = e().altoPantalla;
        e().xPrevia = e().xVentana;
        e().yPrevia = e().yVentana;
        e().anchoPantalla = e().anchoMonitor;
        e().altoPantalla = e().altoMonitor;
        e().xVentana = static_cast<int>(e().origenMonitor.x);
        e().yVentana = static_cast<int>(e().origenMonitor.y);
        e().sinBordes = true;
    } else {
        e().anchoPantalla = e().anchoPrevio;
        e().altoPantalla = e().altoPrevio;
        e().xVentana = e().xPrevia;
        e().yVentana = e().yPrevia;
        e().sinBordes = false;
    }
#endif
}
bool IsWindowFullscreen(void) {
    return e().pantallaCompleta;
}
void SetWindowState(unsigned int flags) {
    anotar("SetWindowState", std::to_string(flags));
    if (flags & FLAG_WINDOW_UNDECORATED) e().sinBordes = true;
}
void ClearWindowState(unsigned int flags) {
    anotar("ClearWindowState", std::to_string(flags));
    if (flags & FLAG_WINDOW_HIDDEN) e().oculta = false;
}
void SetWindowSize(int w, int h) {
    anotar("SetWindowSize", std::to_string(w) + ", " + std::to_string(h));
    e().anchoPantalla = w;
    e().altoPantalla = h;
}
void SetWindowPosition(int x, int y) {
    anotar("SetWindowPosition", std::to_string(x) + ", " + std::to_string(y));
    e().xVentana = x;
    e().yVentana = y;
}
int GetCurrentMonitor(void) {
    return 0;
}
Vector2 GetMonitorPosition(int m) {
    return e().ventanaAbierta && m == 0 ? e().origenMonitor : Vector2{0, 0};
}
int GetScreenWidth(void) {
    return e().anchoPantalla;
}
int GetScreenHeight(void) {
    return e().altoPantalla;
}
void SetWindowIcon(Image) {
    anotar("SetWindowIcon");
}
void SetTargetFPS(int fps) {
    anotar("SetTargetFPS", std::to_string(fps));
    e().fpsObjetivo = fps;
}
void SetWindowMinSize(int w, int h) {
    anotar("SetWindowMinSize", std::to_string(w) + ", " + std::to_string(h));
}
void SetExitKey(int tecla) {
    anotar("SetExitKey", std::to_string(tecla));
    e().teclaSalida = tecla;
}
// As in raylib: the close button, or a fresh press of the exit key, in this frame's input.
bool WindowShouldClose(void) {
    const int k = e().teclaSalida;
    return actual().cerrar ||
           (k != KEY_NULL && tiene(actual().teclas, k) && !tiene(previa().teclas, k));
}
float GetFrameTime(void) {
    return actual().dt;
}

// Cursor.
void ShowCursor(void) {
    anotar("ShowCursor");
}
void HideCursor(void) {
    anotar("HideCursor");
}
void EnableCursor(void) {
    anotar("EnableCursor");
}
void DisableCursor(void) {
    anotar("DisableCursor");
}

// Frames.
void BeginDrawing(void) {
    anotar("BeginDrawing");
    e().dibujando = true;
}
void EndDrawing(void) {
    anotar("EndDrawing");
    e().dibujando = false;
    e().fotogramas++;
    if (e().alPresentar) e().alPresentar(e().fotogramas);
    if (e().fotogramas > e().limiteFotogramas) throw FinGuion{e().fotogramas};
}
void BeginMode2D(Camera2D c) {
    anotar("BeginMode2D", "offset " + v2(c.offset) + ", target " + v2(c.target) + ", " +
                              formato(c.rotation) + ", " + formato(c.zoom));
}
void EndMode2D(void) {
    anotar("EndMode2D");
}
void BeginBlendMode(int modo) {
    anotar("BeginBlendMode", std::to_string(modo));
}
void EndBlendMode(void) {
    anotar("EndBlendMode");
}
RenderTexture2D LoadRenderTexture(int ancho, int alto) {
    anotar("LoadRenderTexture", std::to_string(ancho) + ", " + std::to_string(alto));
    RenderTexture2D r{};
    r.id = siguienteId();
    r.texture.id = siguienteId();
    r.texture.width = ancho;
    r.texture.height = alto;
    e().texturas[r.texture.id] = "lienzo";
    return r;
}
// The few rlgl calls the game makes itself: a render target with a colour texture alone.
unsigned int rlLoadFramebuffer(void) {
    anotar("rlLoadFramebuffer");
    return siguienteId();
}
unsigned int rlLoadTexture(const void* datos, int ancho, int alto, int formato, int mipmaps) {
    anotar("rlLoadTexture", std::string(datos == nullptr ? "vacía" : "con datos") + ", " +
                                std::to_string(ancho) + ", " + std::to_string(alto) + ", " +
                                std::to_string(formato) + ", " + std::to_string(mipmaps));
    const unsigned int id = siguienteId();
    e().texturas[id] = "lienzo";
    return id;
}
void rlFramebufferAttach(unsigned int id, unsigned int textura, int tipo, int tipoTextura,
                         int nivel) {
    anotar("rlFramebufferAttach", std::to_string(id) + ", " + e().texturas[textura] + ", " +
                                      std::to_string(tipo) + ", " + std::to_string(tipoTextura) +
                                      ", " + std::to_string(nivel));
}
bool rlFramebufferComplete(unsigned int id) {
    anotar("rlFramebufferComplete", std::to_string(id));
    return true;
}
void UnloadRenderTexture(RenderTexture2D r) {
    anotar("UnloadRenderTexture", textura(r.texture));
}
void BeginTextureMode(RenderTexture2D r) {
    anotar("BeginTextureMode", textura(r.texture));
    e().enLienzo = true;
}
void EndTextureMode(void) {
    anotar("EndTextureMode");
    e().enLienzo = false;
}
void DrawTexturePro(Texture2D t, Rectangle origen, Rectangle destino, Vector2 centro, float rot,
                    Color c) {
    anotar("DrawTexturePro", textura(t) + ", " + rect(origen) + ", " + rect(destino) + ", " +
                                 v2(centro) + ", " + formato(rot) + ", " + color(c));
}
void ClearBackground(Color c) {
    anotar("ClearBackground", color(c));
}

// Input.
bool IsKeyDown(int k) {
    return tiene(actual().teclas, k);
}
bool IsKeyPressed(int k) {
    return tiene(actual().teclas, k) && !tiene(previa().teclas, k);
}
bool IsKeyReleased(int k) {
    return !tiene(actual().teclas, k) && tiene(previa().teclas, k);
}
bool IsKeyPressedRepeat(int) {
    return false; // scripts hold no key long enough for the system's repeat
}
int GetCharPressed(void) {
    if (e().fotogramaCaracteres != e().fotogramas) {
        e().fotogramaCaracteres = e().fotogramas;
        e().caracteresLeidos = 0;
    }
    const std::vector<int>& v = actual().caracteres;
    return e().caracteresLeidos < v.size() ? v[e().caracteresLeidos++] : 0;
}
bool IsMouseButtonDown(int b) {
    return tiene(actual().botones, b);
}
bool IsMouseButtonPressed(int b) {
    return tiene(actual().botones, b) && !tiene(previa().botones, b);
}
Vector2 GetMousePosition(void) {
    const Vector2 r = actual().raton;
    return {(r.x + e().desplazamientoRaton.x) * e().escalaRaton.x,
            (r.y + e().desplazamientoRaton.y) * e().escalaRaton.y};
}
void SetMouseOffset(int x, int y) {
    anotar("SetMouseOffset", std::to_string(x) + ", " + std::to_string(y));
    e().desplazamientoRaton = {static_cast<float>(x), static_cast<float>(y)};
}
void SetMouseScale(float x, float y) {
    anotar("SetMouseScale", formato(x) + ", " + formato(y));
    e().escalaRaton = {x, y};
}
float GetMouseWheelMove(void) {
    return actual().rueda;
}
bool IsGamepadAvailable(int m) {
    return m == 0 && e().mandoConectado;
}
bool IsGamepadButtonDown(int m, int b) {
    return IsGamepadAvailable(m) && tiene(actual().mando, b);
}
bool IsGamepadButtonPressed(int m, int b) {
    return IsGamepadAvailable(m) && tiene(actual().mando, b) && !tiene(previa().mando, b);
}
bool IsGamepadButtonReleased(int m, int b) {
    return IsGamepadAvailable(m) && !tiene(actual().mando, b) && tiene(previa().mando, b);
}
float GetGamepadAxisMovement(int m, int eje) {
    return IsGamepadAvailable(m) && eje == GAMEPAD_AXIS_LEFT_X ? actual().ejeX : 0.0f;
}
bool CheckCollisionPointRec(Vector2 p, Rectangle r) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Drawing.
void DrawRectangle(int x, int y, int w, int h, Color c) {
    anotar("DrawRectangle", std::to_string(x) + ", " + std::to_string(y) + ", " +
                                std::to_string(w) + ", " + std::to_string(h) + ", " + color(c));
}
void DrawRectangleRec(Rectangle r, Color c) {
    anotar("DrawRectangleRec", rect(r) + ", " + color(c));
}
void DrawLineEx(Vector2 a, Vector2 b, float grosor, Color c) {
    anotar("DrawLineEx", v2(a) + ", " + v2(b) + ", " + formato(grosor) + ", " + color(c));
}
void DrawRectangleLinesEx(Rectangle r, float grosor, Color c) {
    anotar("DrawRectangleLinesEx", rect(r) + ", " + formato(grosor) + ", " + color(c));
}
void DrawCircleV(Vector2 centro, float radio, Color c) {
    anotar("DrawCircleV", v2(centro) + ", " + formato(radio) + ", " + color(c));
}
void DrawTriangle(Vector2 a, Vector2 b, Vector2 c, Color col) {
    anotar("DrawTriangle", v2(a) + ", " + v2(b) + ", " + v2(c) + ", " + color(col));
}
void DrawTexture(Texture2D t, int x, int y, Color c) {
    anotar("DrawTexture",
           textura(t) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", " + color(c));
}
void DrawTextureEx(Texture2D t, Vector2 p, float rot, float escala, Color c) {
    anotar("DrawTextureEx", textura(t) + ", " + v2(p) + ", " + formato(rot) + ", " +
                                formato(escala) + ", " + color(c));
}
void DrawText(const char* texto, int x, int y, int tam, Color c) {
    anotar("DrawText", std::string("\"") + texto + "\", " + std::to_string(x) + ", " +
                           std::to_string(y) + ", " + std::to_string(tam) + ", " + color(c));
}
void DrawTextEx(Font f, const char* texto, Vector2 p, float tam, float esp, Color c) {
    anotar("DrawTextEx", fuente(f) + ", \"" + texto + "\", " + v2(p) + ", " + formato(tam) + ", " +
                             formato(esp) + ", " + color(c));
}
int MeasureText(const char* texto, int tam) {
    auto it = e().medidaTexto.find(texto);
    if (it != e().medidaTexto.end()) return it->second;
    return static_cast<int>(std::strlen(texto)) * tam / 2;
}
Vector2 MeasureTextEx(Font, const char* texto, float tam, float esp) {
    auto it = e().medidaTextoEx.find(texto);
    if (it != e().medidaTextoEx.end()) return it->second;
    const float n = static_cast<float>(std::strlen(texto));
    return {n * tam * 0.6f + (n - 1) * esp, tam};
}

// Pictures and fonts.
Image LoadImage(const char* archivo) {
    anotar("LoadImage", archivo);
    Image i{};
    i.data = decodificar(archivo);
    if (i.data) {
        i.width = i.height = 100;
        i.mipmaps = 1;
        i.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    }
    return i;
}
void UnloadImage(Image i) {
    anotar("UnloadImage", archivoDe(i.data));
}
Texture2D LoadTextureFromImage(Image i) {
    const std::string archivo = archivoDe(i.data);
    anotar("LoadTextureFromImage", archivo);
    Texture2D t{};
    if (archivo.empty()) return t;
    t.id = siguienteId();
    t.width = i.width;
    t.height = i.height;
    e().texturas[t.id] = archivo;
    return t;
}
Texture2D LoadTexture(const char* archivo) {
    anotar("LoadTexture", archivo);
    Texture2D t{};
    t.id = siguienteId();
    t.width = 100;
    t.height = 100;
    e().texturas[t.id] = archivo;
    return t;
}
void UnloadTexture(Texture2D t) {
    anotar("UnloadTexture", textura(t));
}
// raylib 6 made the codepoint list const; the stand-in follows whichever header it is built with.
#if RAYLIB_VERSION_MAJOR >= 6
Font LoadFontEx(const char* archivo, int tam, const int* puntos, int cuantos) {
#else
Font LoadFontEx(const char* archivo, int tam, int* puntos, int cuantos) {
#endif
    anotar("LoadFontEx", std::string(archivo) + ", " + std::to_string(tam) + ", " +
                             (puntos ? "lista" : "NULL") + ", " + std::to_string(cuantos));
    Font f{};
    f.baseSize = tam;
    f.texture.id = siguienteId();
    e().fuentes[f.texture.id] = archivo;
    e().texturas[f.texture.id] = std::string(archivo) + "#textura";
    return f;
}
void UnloadFont(Font f) {
    anotar("UnloadFont", fuente(f));
}
void SetTextureFilter(Texture2D t, int filtro) {
    anotar("SetTextureFilter", textura(t) + ", " + std::to_string(filtro));
}

// Audio.
void InitAudioDevice(void) {
    anotar("InitAudioDevice");
    e().dispositivoAudio = true;
}
bool IsAudioDeviceReady(void) {
    return e().dispositivoAudio;
}
void CloseAudioDevice(void) {
    anotar("CloseAudioDevice");
    e().dispositivoAudio = false;
}
Sound LoadSound(const char* archivo) {
    anotar("LoadSound", archivo);
    e().sonidos.push_back(EstadoSonido{archivo});
    Sound s{};
    s.stream.buffer =
        reinterpret_cast<rAudioBuffer*>(static_cast<std::uintptr_t>(e().sonidos.size()));
    s.frameCount = 1;
    return s;
}
Wave LoadWave(const char* archivo) {
    anotar("LoadWave", archivo);
    Wave w{};
    w.data = decodificar(archivo);
    if (w.data) {
        w.frameCount = 1;
        w.sampleRate = 44100;
        w.sampleSize = 32;
        w.channels = 2;
    }
    return w;
}
void UnloadWave(Wave w) {
    anotar("UnloadWave", archivoDe(w.data));
}
// Like raylib: no data, no sound (a zero handle, which plays nothing).
Sound LoadSoundFromWave(Wave w) {
    const std::string archivo = archivoDe(w.data);
    anotar("LoadSoundFromWave", archivo);
    Sound s{};
    if (archivo.empty()) return s;
    e().sonidos.push_back(EstadoSonido{archivo});
    s.stream.buffer =
        reinterpret_cast<rAudioBuffer*>(static_cast<std::uintptr_t>(e().sonidos.size()));
    s.frameCount = w.frameCount;
    return s;
}
void UnloadSound(Sound s) {
    anotar("UnloadSound", nombreSonido(s));
}
void PlaySound(Sound s) {
    anotar("PlaySound", nombreSonido(s));
    if (EstadoSonido* es = sonidoDe(s)) {
        es->reproduciendo = true;
        es->pausado = false;
        es->vecesIniciado++;
    }
}
void StopSound(Sound s) {
    anotar("StopSound", nombreSonido(s));
    if (EstadoSonido* es = sonidoDe(s)) es->reproduciendo = es->pausado = false;
}
void PauseSound(Sound s) {
    anotar("PauseSound", nombreSonido(s));
    if (EstadoSonido* es = sonidoDe(s)) es->pausado = true;
}
void ResumeSound(Sound s) {
    anotar("ResumeSound", nombreSonido(s));
    if (EstadoSonido* es = sonidoDe(s)) es->pausado = false;
}
bool IsSoundPlaying(Sound s) {
    EstadoSonido* es = sonidoDe(s);
    return es && es->reproduciendo && !es->pausado;
}
void SetSoundVolume(Sound s, float v) {
    anotar("SetSoundVolume", nombreSonido(s) + ", " + formato(v));
    if (EstadoSonido* es = sonidoDe(s)) es->volumen = v;
}

// Log.
void TraceLog(int nivel, const char* texto, ...) {
    char buf[1024];
    va_list args;
    va_start(args, texto);
    std::vsnprintf(buf, sizeof buf, texto, args);
    va_end(args);
    e().registro.emplace_back(nivel, buf);
    anotar("TraceLog", std::to_string(nivel) + ", " + buf);
}

} // extern "C"

// The wipe's pauses: written down, never waited for.
void esperarMilisegundos(int ms) {
    anotar("esperar", std::to_string(ms));
}
