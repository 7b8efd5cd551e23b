// The editor's scenario fixture.
#include "editando.h"

#include <chrono>
#include <thread>

#include "dibujo.h"
#include "principal.h"

namespace falso {

Alcance alcancePrueba(const Plano& plano, const std::atomic<bool>&) {
    return plano.bandera.y < 500.0f ? Alcance::Inalcanzable : Alcance::Alcanzable;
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
    std::string ultimo;
    for (const Llamada& l : estado().llamadas)
        if (l.nombre == "DrawText" && l.argumentos.find(" plataforma") != std::string::npos &&
            l.argumentos.find("   pagina ") != std::string::npos)
            ultimo = l.argumentos;
    return ultimo;
}

} // namespace falso
