// A blocking sleep of the game thread. Kept behind this one call so that tests
// can watch the wipe's pauses without waiting for them.
#pragma once

void esperarMilisegundos(int ms);
