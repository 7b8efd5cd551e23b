#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: scenario tests against the
# stand-in for raylib, tool tests, and end-to-end runs of the real game under Xvfb (test preset
# completo, build/cmake); then the same scenario and tool tests built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, with short fuzz runs of the file readers and
# a short soak (test preset sanitizado, build/asan). The web build (./web.sh) is made too, and
# its tests run in headless Chromium (label web).
#
# Arguments go to ctest in both trees (./test.sh -L web, ./test.sh -LE e2e).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup.sh
./scripts/compilar.sh
./scripts/compilar.sh sanitizado
./web.sh

# What each tree did, and every second run, repeated at the end.
RESUMEN=$(mktemp /tmp/resumen-pruebas-XXXXXX)
export RESUMEN
trap 'rm -f "$RESUMEN"' EXIT
estados=()
fallo=0
arbol() { # title, preset, build tree, then ctest arguments
  local titulo=$1 preset=$2 carpeta=$3
  shift 3
  echo "== $titulo (ctest --preset $preset)"
  # A failed test that drives a real window or browser (label e2e or web) runs once more.
  if ./scripts/probar.sh "$preset" "$carpeta" "$@"; then
    estados+=("$titulo: bien")
  else
    estados+=("$titulo: FALLÓ")
    fallo=1
  fi
}
arbol "árbol principal" completo build/cmake "$@"
arbol "sanitizadores, fuzzing y aguante cortos" sanitizado build/asan "$@"

echo "== resumen"
printf '   %s\n' "${estados[@]}"
if grep -q '^== reintento:' "$RESUMEN"; then
  grep '^== reintento:' "$RESUMEN"
else
  echo "   ninguna prueba necesitó una segunda ejecución"
fi
grep -v '^== reintento:' "$RESUMEN" || true
exit "$fallo"
