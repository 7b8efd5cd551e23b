// The game's window: borderless and exactly covering its monitor, with real full screen
// toggled from the title and back to that same window.
#pragma once

// Right after InitWindow: raylib 6 turns a 0 x 0 request into exclusive full screen, so the
// window leaves it for the borderless monitor-sized one that raylib 5.5 opens by itself.
void ajustarVentanaAlMonitor();

// Between the monitor-sized window and full screen at the same size.
void alternarPantallaCompleta();
