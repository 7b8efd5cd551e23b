// F6: the whole pack (or the one level file) played in the real game, as its own process; the
// editor waits for it and comes back when the game ends.
#pragma once

struct Editor;

// Refused, with the reason as the message, while there are unsaved changes: the game plays the
// files as they are on disk. Returns the game's exit status, or -1 when it did not run.
int jugarEnElJuego(Editor& editor);
