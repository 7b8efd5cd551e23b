#!/usr/bin/env bash
# The Windows build under Wine, beside the bare raylib Windows program built the same way
# (bench/dibujo_vacio.cpp), in one run on a private Xvfb display and PulseAudio null sink: the
# time from starting each under Wine to its first picture on the screen, and the frames per
# second in level 1 (the bare program draws the same picture), counted by Mesa's HUD, which
# Wine's OpenGL goes through. Medians over interleaved rounds; it never fails on a time.
#   medir_windows.sh [--rondas N] ARBOL_WINDOWS   (build/windows-cmake)
set -euo pipefail
RONDAS=5
SEGUNDOS_FPS=6
if [ "${1:-}" = --rondas ]; then
  RONDAS=$2
  shift 2
fi
ARBOL=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../tests/windows/comun_windows.sh"
iniciar_windows banco-windows "$ARBOL/Plataformas"
cp "$ARBOL/banco/dibujo_vacio.exe" "$PROGRAMA_WINDOWS/"
abrir_pantalla 1920x1080
abrir_servidor_sonido || echo "aviso: sin servidor de sonido; se mide sin dispositivo" >&2
abrir_wine >/dev/null
progreso_windows "$SOLO_NIVEL_1"

# Milliseconds from the start under Wine to the first picture (not black at the top left), then
# the frames per second after a second's warm-up in level 1; the program is ended by its id.
medir() { # $1 name, $2 program, $3 round
  local hud="$CARPETA/hud.$1.$3" inicio primera desde pid
  mkdir -p "$hud"
  inicio=$(date +%s%N)
  (cd "$PROGRAMA_WINDOWS" && GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.5 \
    GALLIUM_HUD_DUMP_DIR="$hud" exec wine "$2" >/dev/null 2>&1) &
  pid=$!
  seguir "$pid"
  primera=""
  for _ in $(seq 1 600); do
    if xdotool search --name '^Titulo$' >/dev/null 2>&1 && [ "$(color_en 5 5)" != "$NEGRO" ]; then
      primera=$((($(date +%s%N) - inicio) / 1000000))
      break
    fi
    sleep 0.05
  done
  echo "${primera:--}" >"$CARPETA/arranque.$1.$3"
  sleep 1
  if [ "$1" = juego ]; then
    clic 1000 545 # JUGAR
    clic 475 555  # level 1
  fi
  desde=$(($(cat "$hud/fps" 2>/dev/null | wc -l) + 2))
  sleep $((SEGUNDOS_FPS + 1))
  parar "$pid"
  tail -n +"$((desde + 1))" "$hud/fps" 2>/dev/null | awk '{print $NF}' >"$CARPETA/fps.$1.$3" || true
}
for r in $(seq 1 "$RONDAS"); do
  if [ $((r % 2)) -eq 1 ]; then
    medir juego plataformas.exe "$r" && medir vacio dibujo_vacio.exe "$r"
  else
    medir vacio dibujo_vacio.exe "$r" && medir juego plataformas.exe "$r"
  fi
done

mediana() { # files...
  cat "$@" 2>/dev/null | awk '$1 != "-" && $1 > 0' | sort -g |
    awk '{v[NR] = $1} END { if (NR == 0) print "-"; else printf "%.1f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
AJ=$(mediana "$CARPETA"/arranque.juego.*) AV=$(mediana "$CARPETA"/arranque.vacio.*)
FJ=$(mediana "$CARPETA"/fps.juego.*) FV=$(mediana "$CARPETA"/fps.vacio.*)
echo "== Windows bajo Wine ($(wine --version 2>/dev/null)), pantalla 1920 x 1080, medianas de $RONDAS rondas"
printf '   %-44s %10s %14s\n' "" "el juego" "raylib vacío"
printf '   %-44s %10s %14s\n' "hasta la primera imagen (ms)" "$AJ" "$AV"
printf '   %-44s %10s %14s\n' "fotogramas por segundo en el nivel 1" "$FJ" "$FV"
terminar >/dev/null
