// Background work's share of the processor (decoding assets while the window opens, the solver's
// search for pars): below the main thread's, so that on a machine with few cores it never takes
// the turn of the window's opening or of a frame.
#pragma once

// Lowers the calling thread's priority for the rest of its life (nothing where there is no
// way to, or no threads).
void bajarPrioridadDelHilo();
