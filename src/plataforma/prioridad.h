// Background work's share of the processor: below the frames', so that on a machine with few
// cores a long search never takes a frame's turn.
#pragma once

// Lowers the calling thread's priority for the rest of its life (nothing where there is no
// way to, or no threads).
void bajarPrioridadDelHilo();
