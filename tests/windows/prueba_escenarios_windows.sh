#!/usr/bin/env bash
# The scenario and data tests built as Windows programs (build/windows-cmake/pruebas), each run
# whole under Wine in one fresh profile: the game's code against the stand-in for raylib, with
# Windows' own file calls under it.
# Usage: prueba_escenarios_windows.sh CARPETA_DE_PRUEBAS
source "$(dirname "$0")/comun_windows.sh"
PRUEBAS=$(realpath "$1")
iniciar_e2e escenarios-windows
export WINEPREFIX="$CARPETA/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
abrir_wine

programas=("$PRUEBAS"/pruebas_*.exe)
comprobar "están los programas de prueba de Windows" test -f "${programas[0]}"
for exe in "${programas[@]}"; do
  nombre=${exe##*/}
  estado=0
  (cd "$CARPETA" && wine "$exe" --gtest_brief=1) >"$CARPETA/$nombre.txt" 2>&1 || estado=$?
  medida "$nombre: $(grep -E '^\[==========\] [0-9]+ tests? from' "$CARPETA/$nombre.txt" | tail -n 1 | tr -d '\r')"
  if [ "$estado" != 0 ]; then
    grep -E '^\[  FAILED  \]|Failure|Expected|Which is' "$CARPETA/$nombre.txt" | head -n 40 | tr -d '\r'
  fi
  comprobar "$nombre pasa bajo Wine" igual "$estado" 0
done

terminar
