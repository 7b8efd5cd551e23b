// The entry routine: start-up, the frames of the scene machine, and the exit status. Each
// platform's entry runs it as a Programa.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "plataforma/programa.h"

struct Juego;
class DescargaEnCurso;

// The game as a program. It owns the game context for the whole run; the way the game ended
// becomes its exit status: 0 after an orderly exit (SALIR, KEY_P or a close request), 1 after a
// fatal error (a pack that cannot be played among them), 2 for a bad command line.
class EjecucionJuego final : public Programa {
  public:
    explicit EjecucionJuego(std::unique_ptr<Juego> juego);
    ~EjecucionJuego() override;
    std::optional<int> empezar(std::span<const std::string> args) override;
    std::optional<int> fotograma() override;
    int retencionMs() override;
    bool abandonado() const override { return abandonadoPorError; }

  private:
    template <class Paso> std::optional<int> resguardado(Paso paso);
    void seguirInicio();
    std::optional<int> fotogramaDescarga();
    std::unique_ptr<Juego> juego;
    // A link's pack still on its way: the window shows its progress, then its failure.
    std::unique_ptr<DescargaEnCurso> descarga;
    std::string falloDescarga;
    bool abandonadoPorError = false;
};

// The whole run the desktop's way, with a context made by the caller, which tests use to look
// into a run.
int ejecutarJuego(std::span<const std::string> args = {});
int ejecutarJuego(std::unique_ptr<Juego> juego, std::span<const std::string> args = {});
