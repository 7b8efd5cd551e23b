// What a platform's entry runs: a program in three steps, so that each platform drives the
// frames its own way (a loop on the desktop, the page's animation frame in the browser).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

class Programa {
  public:
    virtual ~Programa() = default;
    // Everything before the first frame; an exit status when the program ends there.
    virtual std::optional<int> empezar(std::span<const std::string> args) = 0;
    // One frame; the exit status once the program has ended, everything released.
    virtual std::optional<int> fotograma() = 0;
    // How long the display keeps the frame just presented before the next one, in ms (0: none).
    virtual int retencionMs() = 0;
    // Once it has ended: true when it stopped where it stood (a fatal error), its window and
    // devices still open, so the entry closes just those and ends the process at once.
    virtual bool abandonado() const { return false; }
};

// The program the entry runs, made by whatever is linked with it (the game).
std::unique_ptr<Programa> crearPrograma();

// The desktop's way: the close signals held back from before any thread starts, then frames
// one after another, each hold slept, until the program ends; its exit status.
int correrEnEscritorio(Programa& programa, std::span<const std::string> args);
// The desktop's frames alone, for a program already started (the editor's window): one after
// another, each hold slept, until the program ends; its exit status.
int correrFotogramas(Programa& programa);
