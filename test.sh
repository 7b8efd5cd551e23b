#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: scenario tests against the
# stand-in for raylib, tool tests, and end-to-end runs of the real game under Xvfb (test preset
# completo, build/cmake); then the same scenario and tool tests built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, with short fuzz runs of the file readers and
# a short soak (test preset sanitizado, build/asan). The web build (./web.sh) is made too, and
# its tests run in headless Chromium (label web); so is the Windows build (./windows.sh), whose
# programs and tests run under Wine (label windows).
#
# Arguments go to ctest in both trees (./test.sh -L web, ./test.sh -LE e2e). With any, only what
# the selected tests need is built: the sanitizer tree when they select one of its tests, the
# web site when they select a web test, the Windows build when they select a Windows test.
# Without arguments everything is built and run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/paquetes.sh
# Everything the tests need, asked for in one step before anything is built.
./scripts/setup.sh "${GRUPOS_DE_TEST_SH[@]}"
./scripts/compilar.sh

# The names of the tests a preset's run would take with these ctest arguments, one a line.
elegidas() { # preset, then ctest arguments
  local preset=$1
  shift
  ctest --preset "$preset" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p'
}
principal=1 sanitizado=1 web=1 windows=1
if [ $# -gt 0 ]; then
  [ -n "$(elegidas completo "$@")" ] || principal=0
  # Several -L must all match: this is the arguments' selection narrowed to the web label.
  [ -n "$(elegidas completo "$@" -L '^web$')" ] || web=0
  [ -n "$(elegidas completo "$@" -L '^windows$')" ] || windows=0
  # Its tests are known once it is configured, before anything in it is built.
  [ -f build/asan/CMakeCache.txt ] || cmake --preset sanitizado >/dev/null
  [ -n "$(elegidas sanitizado "$@")" ] || sanitizado=0
  if [ "$principal" = 0 ] && [ "$sanitizado" = 0 ]; then
    echo "== ninguna prueba de ningún árbol coincide con: $*" >&2
    exit 1
  fi
fi
if [ "$sanitizado" = 1 ]; then
  ./scripts/compilar.sh sanitizado
else
  echo "== árbol de sanitizadores: ninguna prueba elegida, no se compila"
fi
if [ "$web" = 1 ]; then
  ./web.sh
else
  echo "== versión web: ninguna prueba web elegida, no se compila"
fi
if [ "$windows" = 1 ]; then
  ./windows.sh
else
  echo "== versión de Windows: ninguna prueba de Windows elegida, no se compila"
fi

# What each tree did, and every second run, repeated at the end.
RESUMEN=$(mktemp /tmp/resumen-pruebas-XXXXXX)
export RESUMEN
trap 'rm -f "$RESUMEN"' EXIT
estados=()
fallo=0
arbol() { # title, selected or not, preset, build tree, then ctest arguments
  local titulo=$1 elegido=$2 preset=$3 carpeta=$4
  shift 4
  if [ "$elegido" = 0 ]; then
    estados+=("$titulo: ninguna prueba elegida")
    return
  fi
  echo "== $titulo (ctest --preset $preset)"
  # A failed test that drives a real window or browser (label e2e or web) runs once more.
  if ./scripts/probar.sh "$preset" "$carpeta" "$@"; then
    estados+=("$titulo: bien")
  else
    estados+=("$titulo: FALLÓ")
    fallo=1
  fi
}
arbol "árbol principal" "$principal" completo build/cmake "$@"
arbol "sanitizadores, fuzzing y aguante cortos" "$sanitizado" sanitizado build/asan "$@"

echo "== resumen"
printf '   %s\n' "${estados[@]}"
if grep -q '^== reintento:' "$RESUMEN"; then
  grep '^== reintento:' "$RESUMEN"
else
  echo "   ninguna prueba necesitó una segunda ejecución"
fi
grep -v '^== reintento:' "$RESUMEN" || true
exit "$fallo"
