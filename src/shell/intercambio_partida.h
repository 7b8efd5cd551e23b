// The level exchange at the game's edges: a plataformas:// link on the command line (its pack
// fetched on a worker thread while the window shows the progress), and a new best on such a
// pack queued for its record table at the level's flag.
#pragma once

#include <memory>
#include <string>

#include "intercambio/descarga.h"

struct Juego;

// plataformas://… rather than a folder or a file.
bool esEnlaceJuego(const std::string& argumento);

// Before the window opens: the link read (ErrorUso when it is none); a pack already downloaded
// is opened at once and nothing is returned; otherwise its download is started, and for a
// record's run (/marca/HASH) the run's own, with its level's pack when it is not here yet.
std::unique_ptr<DescargaEnCurso> abrirEnlace(Juego& juego, const std::string& texto);
// A finished download's pack made the levels played, once the window is up, and the run it
// brought kept to race.
void abrirPaqueteDescargado(Juego& juego, const MarcaParaCorrer& hecho);
// A run to race: its level played at once, with the clock on for the run (the setting itself
// unchanged) and the run as the clock's ghost.
void abrirRival(Juego& juego);
// A level just started: true when the run to race is its ghost (in place of the best's).
bool ponerRival(Juego& juego);

// Once the pack is known: the exchange it came from, and the runs a earlier start left queued
// sent in the background.
void prepararIntercambio(Juego& juego);

// The level select with the clock on, a pack from an exchange: its record tables fetched in the
// background (once), and the records come so far kept for the select to show.
void recogerRecords(Juego& juego);

// One frame while the download runs, or its failure with the way out; the failure's frames
// return true once the player has read it (ENTER, ESC or a click).
void dibujarDescarga(Juego& juego, const DescargaEnCurso::Estado& estado);
bool dibujarFalloDescarga(Juego& juego, const std::string& mensaje);

// At the flag of level n, after its new best was kept: the run queued for the exchange's table
// when the pack came from one and the player has a name there, and sent in the background.
void enviarMejor(Juego& juego, int n);
