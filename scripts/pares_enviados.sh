#!/usr/bin/env bash
# The shipped levels' pars for the builds made with another compiler (web, Windows): the level
# tool built alone for this machine works them out, as the desktop build does, into
# build/herramientas/pares.txt, rewritten only when they change. Prints that file's path.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCCION="$RAIZ/build/herramientas"

cmake -S "$RAIZ/tools" -B "$CONSTRUCCION" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$CONSTRUCCION" -j"$(nproc)" --target nivel >/dev/null
"$CONSTRUCCION/nivel" pares "$RAIZ/assets" "$CONSTRUCCION/pares.nuevo.txt"
cmake -E copy_if_different "$CONSTRUCCION/pares.nuevo.txt" "$CONSTRUCCION/pares.txt"
rm -f "$CONSTRUCCION/pares.nuevo.txt"
echo "$CONSTRUCCION/pares.txt"
