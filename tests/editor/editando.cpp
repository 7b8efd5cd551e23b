// The editor's scenario fixture.
#include "editando.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "dibujo.h"
#include "principal.h"

namespace falso {

namespace {
// The player's data folder, where saves keep their copies: one for the whole run, never the
// real one of whoever runs the tests. Each scenario's packs are in a folder of their own, so
// their copies are apart there too.
class DatosDelJugador : public ::testing::Environment {
  public:
    void SetUp() override {
        carpeta = std::filesystem::temp_directory_path() /
                  ("pruebas-editor-datos-" + std::to_string(::getpid()));
        ::setenv("XDG_DATA_HOME", carpeta.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignorado;
        std::filesystem::remove_all(carpeta, ignorado);
    }

  private:
    std::filesystem::path carpeta;
};
const auto* const datosDelJugador = ::testing::AddGlobalTestEnvironment(new DatosDelJugador);

// The text a DrawTextEx call drew.
std::string textoDibujado(const Llamada& l) {
    const std::size_t inicio = l.argumentos.find(", \"") + 3;
    const std::size_t fin = l.argumentos.rfind("\", (");
    return l.argumentos.substr(inicio, fin - inicio);
}
} // namespace

std::vector<std::string> textosEn(int n) {
    std::vector<std::string> v;
    for (const Llamada& l : estado().llamadas)
        if (l.fotograma == n && l.nombre == "DrawTextEx") v.push_back(textoDibujado(l));
    return v;
}

bool dibujadoEn(int n, const std::string& trozo) {
    for (const std::string& t : textosEn(n))
        if (t.find(trozo) != std::string::npos) return true;
    return false;
}

Alcance alcancePrueba(const Nivel& nivel, const std::atomic<bool>&) {
    return nivel.bandera.y < 500.0f ? Alcance::Inalcanzable : Alcance::Alcanzable;
}

void Editando::SetUp() {
    Escenario::SetUp();
    estado().anchoMonitor = 1920;
    estado().altoMonitor = 1080;
}

void Editando::TearDown() {
    editor.reset(); // its worker stops before the scratch folder goes
    Escenario::TearDown();
}

void Editando::abrir(const std::string& ruta, Verificador::Funcion solucionador) {
    editor = std::make_unique<Editor>(std::move(solucionador));
    prepararEditor(*editor, ruta);
}

void Editando::correrHasta(int n) {
    estado().limiteFotogramas = n;
    EXPECT_THROW(editar(*editor), FinGuion);
}

int Editando::terminar() {
    return editar(*editor);
}

Vector2 Editando::pantalla(Vector2 nivel, float desplazamiento) const {
    const Vista v = calcularVista(ANCHO_VENTANA_EDITOR, ALTO_VENTANA_EDITOR);
    return {v.origenX + (nivel.x - desplazamiento) * v.escala, v.origenY + nivel.y * v.escala};
}

void Editando::control(int tecla, int n) {
    guion().tecla(KEY_LEFT_CONTROL, n - 1, n + 2).tecla(tecla, n, n + 1);
}

void Editando::esperarVeredictoEn(int n) {
    auto anterior = estado().alPresentar;
    estado().alPresentar = [this, n, anterior](int fotograma) {
        if (anterior) anterior(fotograma);
        if (fotograma != n) return;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (editor->verificador.estado() == Alcance::Calculando &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
}

std::string Editando::ultimoEstado() const {
    // The second row starts with the page; the first was drawn right before it.
    std::string anterior, ultimo;
    for (const Llamada& l : estado().llamadas) {
        if (l.nombre != "DrawTextEx") continue;
        const std::string texto = textoDibujado(l);
        if (texto.rfind("página ", 0) == 0 && texto.find(" plataforma") != std::string::npos)
            ultimo = anterior + "\n" + texto;
        anterior = texto;
    }
    return ultimo;
}

} // namespace falso
