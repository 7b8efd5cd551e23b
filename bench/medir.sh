#!/usr/bin/env bash
# Measures the built game beside the two bare raylib programs, on a private Xvfb display and a
# private PulseAudio server with a null sink (a real audio device), and prints one table of
# medians over interleaved runs. It never fails on a time.
#   medir.sh [--breve] [--rondas N] [--pantalla WxH] CONSTRUCCION ASSETS
# Without --pantalla it measures on three screens in turn, 1920 x 1080 (drawn straight to the
# window), 1280 x 720 and 2560 x 1440 (drawn through a 1920 x 1080 target, scaled), and the bare
# drawing program does the same at each size.
# CONSTRUCCION is the CMake build folder (build/cmake), ASSETS the game's assets/ folder.
#
# Launch to the first presented frame is timed inside the process: the benchmark builds link
# the game's unchanged code with wrappers around a few raylib calls (bench/medicion.cpp); the
# report is taken when the first EndDrawing returns, that is once the first title frame has
# been presented, counting from just before exec. Both bare programs are timed the same way: the
# window-only one is the floor, the picture one shows what drawing the picture itself costs on
# this renderer (through the target on a scaled screen). Frames per second in level 1 are counted by
# Mesa's own HUD (GALLIUM_HUD=fps, dumped to files) on the unmodified game binary.
set -euo pipefail

RONDAS=11
SEGUNDOS_FPS=6
RONDAS_FPS=2
PANTALLA=""
OPCIONES=()
while [ $# -gt 0 ]; do
  case "$1" in
  --breve) RONDAS=1 SEGUNDOS_FPS=2 RONDAS_FPS=1 && OPCIONES+=("$1") && shift ;;
  --rondas) RONDAS=$2 && OPCIONES+=("$1" "$2") && shift 2 ;;
  --pantalla) PANTALLA=$2 && shift 2 ;;
  *) break ;;
  esac
done
if [ -z "$PANTALLA" ]; then
  for p in 1920x1080 1280x720 2560x1440; do
    bash "$0" "${OPCIONES[@]}" --pantalla "$p" "$@"
    echo
  done
  exit 0
fi
CONSTRUCCION=$(realpath "$1")
ASSETS=$(realpath "$2")
BENCH="$CONSTRUCCION/bench"
JUEGO="$CONSTRUCCION/juego/juego"
ANCHO=${PANTALLA%x*} ALTO=${PANTALLA#*x}
# The pixel probe the tests build, to see the game reach its scenes rather than guess the time.
if [ -z "${SONDA:-}" ] && [ -x "$CONSTRUCCION/tests/sonda_pixeles" ]; then
  SONDA="$CONSTRUCCION/tests/sonda_pixeles"
fi

source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/comun.sh"
iniciar_e2e bench
abrir_pantalla "${ANCHO}x${ALTO}"
# A private sound server whose only sink is a null sink: the programs open a real device.
abrir_servidor_sonido || echo "aviso: sin servidor de sonido; se mide sin dispositivo" >&2
FREQ=$(pactl list short sinks 2>/dev/null | awk '{print $4, $5, $6; exit}')
# The game's working folder with its assets and a progress file with level 1 open.
preparar "$SOLO_NIVEL_1"
PID_PROGRAMA=""

# One timed launch; the report's values go to $CARPETA/<name>.<round>.
lanzar() { # $1 name, $2 program, $3 round
  local informe="$CARPETA/$1.$3"
  (cd "$CARPETA/juego" && BENCH_INFORME="$informe" "$BENCH/lanzar" 60 "$2" \
    >"$CARPETA/$1.salida" 2>&1) || true
}
for r in $(seq 1 "$RONDAS"); do
  # Interleaved, with the order swapped every round.
  if [ $((r % 2)) -eq 1 ]; then
    lanzar vacio "$BENCH/ventana_vacia" "$r"
    lanzar juego "$BENCH/juego_medido" "$r"
    lanzar dibujo "$BENCH/dibujo_medido" "$r"
  else
    lanzar dibujo "$BENCH/dibujo_medido" "$r"
    lanzar juego "$BENCH/juego_medido" "$r"
    lanzar vacio "$BENCH/ventana_vacia" "$r"
  fi
done

# The median of one value over every round of a program ("-" when none reported it).
# The median of the numbers read, one per line, in the given printf format ("-" when none).
mediana_de_entrada() { # $1 format
  sort -g | awk -v formato="$1\n" '{v[NR] = $1} END {
    if (NR == 0) print "-"; else printf formato, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
mediana() { # $1 name, $2 key
  local f
  for f in "$CARPETA/$1".[0-9]*; do
    [ -f "$f" ] && sed -n "s/^$2=//p" "$f"
  done | awk '$1 >= 0' | mediana_de_entrada %.2f
}
# Stage lengths per round (each stage ends where the previous one did), then their medians.
for f in "$CARPETA"/juego.[0-9]*; do
  [ -f "$f" ] || continue
  awk -F= '{v[$1] = $2} END {
    printf "etapa_ventana=%.2f\netapa_audio=%.2f\netapa_texturas=%.2f\n", v["ventana"],
      v["audio"] - v["ventana"], v["texturas"] - v["audio"]
    printf "etapa_sonidos=%.2f\netapa_fuentes=%.2f\netapa_fotograma=%.2f\n",
      v["sonidos"] - v["texturas"], v["fuentes"] - v["sonidos"], v["fotograma"] - v["fuentes"]
  }' "$f" >>"$f"
done
for f in "$CARPETA"/vacio.[0-9]*; do
  [ -f "$f" ] || continue
  awk -F= '{v[$1] = $2} END {
    printf "etapa_ventana=%.2f\netapa_audio=%.2f\netapa_fotograma=%.2f\n", v["ventana"],
      v["audio"] - v["ventana"], v["fotograma"] - v["audio"]
  }' "$f" >>"$f"
done

# Frames per second: Mesa's HUD counts presented frames, dumped every half second.
fps_de() { # $1 name, $2 program, $3 round; leaves the samples taken after the warm-up
  local hud="$CARPETA/hud.$1.$3"
  mkdir -p "$hud"
  (cd "$CARPETA/juego" && GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.5 \
    GALLIUM_HUD_DUMP_DIR="$hud" exec "$2" >/dev/null 2>&1) &
  PID_PROGRAMA=$!
  seguir "$PID_PROGRAMA"
  for _ in $(seq 1 100); do
    xdotool search --name '^Titulo$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
  if [ "$1" = juego ]; then
    # JUGAR, then the level 1 button; held long enough to be seen by one frame. With the probe,
    # each scene is waited for, so the figures are play's however slow the machine.
    local x y
    x=$((100 * ANCHO / 1920)) y=$((100 * ALTO / 1080))
    clic $((1000 * ANCHO / 1920)) $((545 * ALTO / 1080))
    if [ -x "${SONDA:-}" ]; then
      esperar_color "$x" "$y" "$ORO" 30 || echo "aviso: JUGAR no abrió la selección de nivel" >&2
    fi
    clic $((475 * ANCHO / 1920)) $((555 * ALTO / 1080))
    if [ -x "${SONDA:-}" ]; then
      esperar_que 30 eval "[ \"\$(color_en $x $y)\" != '$ORO' ]" ||
        echo "aviso: el nivel 1 no empezó; la cifra del nivel no vale" >&2
    fi
  fi
  local desde
  desde=$(cat "$hud/fps" 2>/dev/null | wc -l)
  sleep 1 # warm-up in the scene
  desde=$((desde + 2))
  sleep "$SEGUNDOS_FPS"
  kill "$PID_PROGRAMA" 2>/dev/null || true
  wait "$PID_PROGRAMA" 2>/dev/null || true
  PID_PROGRAMA=""
  tail -n +"$((desde + 1))" "$hud/fps" 2>/dev/null | awk '{print $NF}' >"$CARPETA/fps.$1.$3" || true
}
for r in $(seq 1 "$RONDAS_FPS"); do
  fps_de vacio "$BENCH/dibujo_vacio" "$r"
  fps_de juego "$JUEGO" "$r"
done
mediana_fps() { # $1 name
  cat "$CARPETA"/fps."$1".* 2>/dev/null | awk '$1 > 0' | mediana_de_entrada %.1f
}

cociente() { # $1 / $2 to two decimals, or "-"
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-";
    else printf "%.2f\n", a / b }'
}
fila() { # $1 label, $2 game value, $3 bare value, $4 unit, $5 ratio
  printf "%-40s %10s %10s  %-3s %8s\n" "$1" "$2" "$3" "$4" "$5"
}
# Each round's game beside the bare program launched next to it: the median of those ratios is
# steadier than the ratio of the medians when the machine's pace drifts between rounds.
cocientes_por_ronda() { # $1 name of the other program
  local r j o
  for r in $(seq 1 "$RONDAS"); do
    j=$(sed -n 's/^fotograma=//p' "$CARPETA/juego.$r" 2>/dev/null)
    o=$(sed -n 's/^fotograma=//p' "$CARPETA/$1.$r" 2>/dev/null)
    awk -v j="${j:--1}" -v o="${o:--1}" 'BEGIN { if (j > 0 && o > 0) print j / o }'
  done | mediana_de_entrada %.2f
}
J=$(mediana juego fotograma) V=$(mediana vacio fotograma)
MJ=$(mediana juego memoria_kb) MV=$(mediana vacio memoria_kb)
FJ=$(mediana_fps juego) FV=$(mediana_fps vacio)
mb() { awk -v k="$1" 'BEGIN { if (k == "-") print "-"; else printf "%.1f\n", k / 1024 }'; }

echo "Xvfb ${ANCHO}x${ALTO}, Mesa's software renderer," \
  "sound server: ${FREQ:-none}; medians of $RONDAS interleaved runs, fps of $RONDAS_FPS x ${SEGUNDOS_FPS} s"
fila "" "game" "bare" "" "game/bare"
fila "launch to first presented title frame" "$J" "$V" "ms" "$(cociente "$J" "$V")"
fila "  median of the rounds' ratios" "" "" "" "$(cocientes_por_ronda vacio)"
fila "  window open (InitWindow)" "$(mediana juego etapa_ventana)" "$(mediana vacio etapa_ventana)" "ms" \
  "$(cociente "$(mediana juego etapa_ventana)" "$(mediana vacio etapa_ventana)")"
fila "  icon and audio device" "$(mediana juego etapa_audio)" "$(mediana vacio etapa_audio)" "ms" \
  "$(cociente "$(mediana juego etapa_audio)" "$(mediana vacio etapa_audio)")"
for e in texturas:textures sonidos:sounds fuentes:fonts; do
  m=$(mediana juego "etapa_${e%%:*}")
  fila "  ${e##*:} (share of bare launch)" "$m" "-" "ms" "$(cociente "$m" "$V")"
done
fila "  rest, to the first frame presented" "$(mediana juego etapa_fotograma)" \
  "$(mediana vacio etapa_fotograma)" "ms" \
  "$(cociente "$(mediana juego etapa_fotograma)" "$(mediana vacio etapa_fotograma)")"
# Beside the bare program that draws level 1's picture (through the target on a scaled screen):
# what the game adds over drawing a picture of its own size the same way.
D=$(mediana dibujo fotograma)
fila "launch, beside the bare picture program" "$J" "$D" "ms" "$(cociente "$J" "$D")"
fila "  median of the rounds' ratios" "" "" "" "$(cocientes_por_ronda dibujo)"
fila "CPU time to the first frame (all threads)" "$(mediana juego cpu)" "$(mediana vacio cpu)" "ms" \
  "$(cociente "$(mediana juego cpu)" "$(mediana vacio cpu)")"
fila "resident memory at the first title frame" "$(mb "$MJ")" "$(mb "$MV")" "MB" "$(cociente "$MJ" "$MV")"
fila "frames per second, level 1 / bare picture" "$FJ" "$FV" "fps" "$(cociente "$FJ" "$FV")"
