// The editor's scenario fixture: a scratch folder, an editor on a level file there, a solver
// stand-in that answers at once, and helpers to click on level points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor.h"
#include "escenario.h"

namespace falso {

// Every text drawn in frame n, and whether one of them holds `trozo`.
std::vector<std::string> textosEn(int n);
bool dibujadoEn(int n, const std::string& trozo);

// Answers at once: no way to the flag when it floats above y 500, a way otherwise.
Alcance alcancePrueba(const Nivel& nivel, const std::atomic<bool>& cancelar);

class Editando : public Escenario {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An editor on `ruta`, as the command line would make it.
    void abrir(const std::string& ruta = "nivel.dat",
               Verificador::Funcion solucionador = alcancePrueba);
    // Runs the editor until the stand-in's frame limit stops it in frame n.
    void correrHasta(int n);
    // Runs the editor to its end; returns its exit status.
    int terminar();
    // The window pixel showing a level point, with the view at the left of the level.
    Vector2 pantalla(Vector2 nivel, float desplazamiento = 0) const;
    // Ctrl+key held around entry n.
    void control(int tecla, int n);
    // Waits (bounded) in frame n for the solver's verdict on the level as it stands then.
    void esperarVeredictoEn(int n);
    // The status line's two rows drawn in the last frame, a line end between them.
    std::string ultimoEstado() const;

    std::unique_ptr<Editor> editor;
};

} // namespace falso
