#!/usr/bin/env bash
# A seeded random-input soak of the whole game against the stand-in for raylib, in the
# sanitizer build, checking the game's invariants in every frame.
#   ./scripts/aguante.sh [semilla] [fotogramas]     (defaults: 1 and 200000)
# A failure prints the seed and the frame; the same seed replays the same run.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$RAIZ/scripts/compilar.sh" sanitizado >/dev/null
exec "$RAIZ/build/asan/tests/aguante" "${1:-1}" "${2:-200000}"
