#!/usr/bin/env bash
# Configures (once) and builds the game, the tools and the tests through the presets of
# CMakePresets.json (cmake --list-presets=all lists them).
#   ./scripts/compilar.sh             preset rapido: the game, the tools and the tests (build/cmake)
#   ./scripts/compilar.sh juego       preset juego: the game and its tools alone, no tests
#                                     (build/juego, what ./run.sh starts)
#   ./scripts/compilar.sh sanitizado  preset sanitizado: the same sources with clang under
#                                     AddressSanitizer and UndefinedBehaviorSanitizer, with the
#                                     fuzz targets and the soak (build/asan)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
case "${1:-}" in
  "") preset=rapido arbol=build/cmake ;;
  juego) preset=juego arbol=build/juego ;;
  sanitizado) preset=sanitizado arbol=build/asan ;;
  *)
    echo "uso: compilar.sh [juego|sanitizado]" >&2
    exit 2
    ;;
esac
# Once configured, the build itself configures again whenever a CMakeLists.txt changes.
if [ ! -f "$arbol/CMakeCache.txt" ]; then
  cmake --preset "$preset"
fi
cmake --build --preset "$preset" -j"$(nproc)"
