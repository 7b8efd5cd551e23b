// The asset catalogue (data/catalogo.h), loaded in two halves: the files are read and decoded on
// worker threads from the moment start-up begins, and the main thread makes the textures, sounds
// and fonts from them in catalogue order, as raylib wants its GL and audio objects made there.
#pragma once

#include <memory>

struct Juego;

class CargaRecursos {
  public:
    CargaRecursos(); // starts decoding every file of the catalogue
    // Waits for the workers and frees whatever was decoded and never made into an asset,
    // as when start-up ends early on a fatal error.
    ~CargaRecursos();
    CargaRecursos(const CargaRecursos&) = delete;
    CargaRecursos& operator=(const CargaRecursos&) = delete;

    void cargarTexturas(Juego& juego); // the textures
    void cargarSonidos(Juego& juego);  // the sounds and their two groups
    void cargarFuentes(Juego& juego);  // the fonts, each with its texture filter

  private:
    struct Estado;
    std::unique_ptr<Estado> estado;
};
