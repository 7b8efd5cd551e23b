#!/usr/bin/env bash
# Fuzzes one of the game's file readers with libFuzzer for a given number of seconds.
#   ./scripts/fuzz.sh nivel 60       the level loader
#   ./scripts/fuzz.sh progreso 60    the progress reader
#   ./scripts/fuzz.sh paquete 60     the pack reader (a name and one level)
#   ./scripts/fuzz.sh repeticion 60  the replay reader
#   ./scripts/fuzz.sh tiempos 60     the clock's settings, bests and par readers
#   ./scripts/fuzz.sh enlace 60      the exchange's links, server names and JSON answers
# First replays every crash kept in tests/fuzz/regresiones/<target>/, then fuzzes from the
# shipped files and the seeds in tests/fuzz/semillas/<target>/. A new crash is saved under
# build/fuzz-hallazgos/<target>/ (keep it in tests/fuzz/regresiones/ once fixed).
# A third argument names the fuzz executable (ctest passes it); otherwise the sanitizer tree
# is built first.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
objetivo=${1:?"uso: fuzz.sh nivel|progreso|paquete|repeticion|tiempos|enlace [segundos]"}
segundos=${2:-60}
binario=${3:-}
case "$objetivo" in
  nivel) semillas_assets=("$RAIZ"/assets/archivonivel*.dat) ;;
  progreso) semillas_assets=("$RAIZ"/assets/infoNiveles.dat) ;;
  paquete) semillas_assets=("$RAIZ"/tests/fuzz/semillas/paquete/*) ;;
  repeticion | tiempos | enlace) semillas_assets=() ;; # none shipped: the seeds folder has them
  *) echo "objetivo desconocido: $objetivo (nivel, progreso, paquete, repeticion, tiempos o enlace)" >&2; exit 2 ;;
esac
if [ -z "$binario" ]; then
  "$RAIZ/scripts/compilar.sh" sanitizado >/dev/null
  binario="$RAIZ/build/asan/tests/fuzz/fuzz_$objetivo"
fi

hallazgos="$RAIZ/build/fuzz-hallazgos/$objetivo"
mkdir -p "$hallazgos"
corpus=$(mktemp -d /tmp/fuzz-corpus-XXXXXX)
registro=$(mktemp /tmp/fuzz-registro-XXXXXX)
trap 'rm -rf "$corpus" "$registro"' EXIT
[ "${#semillas_assets[@]}" -eq 0 ] || cp "${semillas_assets[@]}" "$corpus/"

# Every allocation is capped: a level file of at most 4 KiB never needs more than a few KiB.
opciones=(-malloc_limit_mb=16 -rss_limit_mb=1024 -max_len=4096 -timeout=10
  -print_final_stats=1 -artifact_prefix="$hallazgos/")

regresiones=("$RAIZ/tests/fuzz/regresiones/$objetivo"/*)
if [ -e "${regresiones[0]}" ]; then
  echo "== $objetivo: ${#regresiones[@]} casos de regresión"
  "$binario" "${opciones[@]}" "${regresiones[@]}" >"$registro" 2>&1 || {
    cat "$registro"
    exit 1
  }
fi

echo "== $objetivo: $segundos s de fuzzing"
estado=0
"$binario" "${opciones[@]}" -max_total_time="$segundos" "$corpus" \
  "$RAIZ/tests/fuzz/semillas/$objetivo" >"$registro" 2>&1 || estado=$?
if [ "$estado" -ne 0 ]; then
  tail -n 60 "$registro"
  echo "FALLO: el fuzzing de $objetivo encontró un fallo; el caso está en $hallazgos/" >&2
  exit 1
fi
ejecuciones=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$registro" | grep -o '[0-9]*$')
final=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$registro" | tail -n 1 || true)
cobertura=$(echo "$final" | grep -o 'cov: [0-9]*' || true)
rasgos=$(echo "$final" | grep -o 'ft: [0-9]*' || true)
corpus_final=$(echo "$final" | grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' || true)
echo "$objetivo: $ejecuciones ejecuciones en $segundos s, $cobertura, $rasgos, $corpus_final, sin fallos"
