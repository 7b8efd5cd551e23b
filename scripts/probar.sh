#!/usr/bin/env bash
# Runs one test preset once, then gives each failed test labelled e2e or web one more run: those
# drive a real X server, sound server or browser, which on a loaded machine can miss a start now
# and then. Every other test runs once. Each second run is said in a line of its own,
#   == reintento: NAME (falló la primera vez; pasó la segunda | falló de nuevo)
# printed after the runs and appended to the file named by $RESUMEN, if set, for the summary
# of a longer run. A test that fails twice, or any failure without a second run, fails.
# Run from the source tree (where CMakePresets.json is).
#   scripts/probar.sh PRESET BUILD_TREE [ctest arguments...]
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "uso: probar.sh PRESET CARPETA_DE_COMPILACION [argumentos de ctest...]" >&2
  exit 2
fi
preset=$1 arbol=$2
shift 2
fallidas_log="$arbol/Testing/Temporary/LastTestsFailed.log"

# The tests of the last run that did not pass, one name a line. CTest leaves an earlier run's
# file in place when nothing fails, so each run starts without one.
fallidas() { [ ! -f "$fallidas_log" ] || sed -n 's/^[0-9]*://p' "$fallidas_log"; }
resumen() { # the line, printed at the end and kept for the caller's summary
  lineas+=("$1")
  if [ -n "${RESUMEN:-}" ]; then echo "$1" >>"$RESUMEN"; fi
}
lineas=()
terminar() {
  if [ ${#lineas[@]} -gt 0 ]; then printf '%s\n' "${lineas[@]}"; fi
  exit "$1"
}

rm -f "$fallidas_log"
estado=0
ctest --preset "$preset" "$@" || estado=$?
[ "$estado" -eq 0 ] && terminar 0
mapfile -t primeras < <(fallidas)
if [ ${#primeras[@]} -eq 0 ]; then
  resumen "== ctest ($preset) terminó con estado $estado sin ninguna prueba fallida"
  terminar "$estado"
fi

# Which tests may run again: those carrying the label e2e or web.
mapfile -t reintentables < <(ctest --preset "$preset" -N -L '^(e2e|web)$' |
  sed -n 's/^ *Test *#[0-9]*: //p')
otra_vez=() sin_otra=()
for prueba in "${primeras[@]}"; do
  if printf '%s\n' "${reintentables[@]}" | grep -qxF -- "$prueba"; then
    otra_vez+=("$prueba")
  else
    sin_otra+=("$prueba")
  fi
done

fallo=0
if [ ${#otra_vez[@]} -gt 0 ]; then
  echo "== segunda ejecución de lo que falló con ventana o navegador reales: ${otra_vez[*]}"
  # Exactly these names, whatever characters they hold.
  patron=$(printf '%s\n' "${otra_vez[@]}" | sed 's/[][\\.*^$+?(){}|]/\\&/g' | paste -sd '|')
  rm -f "$fallidas_log"
  segunda=0
  ctest --preset "$preset" -R "^($patron)\$" || segunda=$?
  mapfile -t segundas < <(fallidas)
  if [ "$segunda" -ne 0 ] && [ ${#segundas[@]} -eq 0 ]; then
    # The second run failed without naming a test: none of them counts as passed.
    segundas=("${otra_vez[@]}")
  fi
  for prueba in "${otra_vez[@]}"; do
    if printf '%s\n' "${segundas[@]}" | grep -qxF -- "$prueba"; then
      resumen "== reintento: $prueba (falló la primera vez; falló de nuevo)"
      fallo=1
    else
      resumen "== reintento: $prueba (falló la primera vez; pasó la segunda)"
    fi
  done
fi
for prueba in "${sin_otra[@]}"; do
  resumen "== falló: $prueba (sin segunda ejecución: no lleva la etiqueta e2e ni web)"
  fallo=1
done
terminar "$fallo"
