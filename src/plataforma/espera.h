// A sleep of the desktop's frame loop, while the display holds its picture (the wipe's pauses).
// Kept behind this one call so that tests can watch the pauses without waiting for them.
#pragma once

void esperarMilisegundos(int ms);
