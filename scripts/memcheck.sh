#!/usr/bin/env bash
# The real game under valgrind memcheck on a virtual display, driven with xdotool through the
# title, the level select, level 1 (walking, jumping, shooting), the pause, both panels and
# SALIR. Passes when memcheck reports no invalid read or write, no use of uninitialised values
# and no definite leak outside what tests/memcheck/juego.supp puts down to raylib, Mesa and X11.
#   ./scripts/memcheck.sh            (log: build/memcheck/valgrind.log)
# Under valgrind the game is very slow: start-up (decoding every sound) may take many minutes,
# up to ESPERA_INICIO seconds (default 1800); then each step holds its key or button until the
# screen shows the next scene, up to ESPERA seconds each (default 600).
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JUEGO="$RAIZ/build/cmake/juego/juego"
ESPERA=${ESPERA:-600}
ESPERA_INICIO=${ESPERA_INICIO:-1800}
SALIDA="$RAIZ/build/memcheck"
[ -x "$JUEGO" ] || "$RAIZ/scripts/compilar.sh" >/dev/null
mkdir -p "$SALIDA"
rm -f "$SALIDA"/*

ASSETS="$RAIZ/assets"
source "$RAIZ/tests/e2e/comun.sh"
iniciar_e2e memcheck
# A virtual display on a free number; a small screen keeps the software renderer quick.
abrir_pantalla 1280x720
preparar "$SOLO_NIVEL_1"

echo "== el juego bajo valgrind (registro en $SALIDA/valgrind.log)"
(
  cd "$CARPETA/juego"
  e=0
  # Software rendering without the renderer's worker threads, which valgrind would serialise.
  LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 \
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --smc-check=all-non-file --num-callers=40 \
    --suppressions="$RAIZ/tests/memcheck/juego.supp" --gen-suppressions=all \
    --log-file="$SALIDA/valgrind.log" \
    "$JUEGO" >"$SALIDA/salida.txt" 2>"$SALIDA/errores.txt" &
  echo $! >"$CARPETA/pid"
  wait $! || e=$?
  echo "$e" >"$CARPETA/estado"
) &
PID_JUEGO=$!
seguir "$PID_JUEGO"
esperar_que 10 test -s "$CARPETA/pid" && seguir "$(cat "$CARPETA/pid")"

captura() { import -window root "$CARPETA/pantalla.png" 2>/dev/null; }
# How many pixels of a region have exactly the colour r,g,b.
contar() { # $1 = WxH+X+Y, $2 = r,g,b
  convert "$CARPETA/pantalla.png" -crop "$1" +repage -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" -format "%[fx:int(mean*w*h+0.5)]" info:
}
# Waits, up to ESPERA seconds, until the command succeeds on a fresh screenshot.
esperar() { # $1 = what, then the command
  local que=$1 inicio=$SECONDS limite=${LIMITE:-$ESPERA}
  shift
  while [ $((SECONDS - inicio)) -lt "$limite" ]; do
    if [ -s "$CARPETA/estado" ]; then
      echo "el juego terminó antes de: $que" >&2
      return 1
    fi
    if captura && "$@"; then
      echo "   $que ($((SECONDS - inicio)) s)"
      return 0
    fi
    sleep 2
  done
  cp "$CARPETA/pantalla.png" "$SALIDA/ultima_pantalla.png" 2>/dev/null || true
  echo "no se vio a tiempo: $que (última captura en $SALIDA/ultima_pantalla.png)" >&2
  return 1
}
al_menos() { [ "$(contar "$1" "$2")" -ge "$3" ]; }
ninguno() { [ "$(contar "$1" "$2")" -eq 0 ]; }

GREEN="0,228,48"
GOLD="255,203,0"
ORANGE="255,161,0"
DARKGRAY="80,80,80"
WHITE="255,255,255"
TODO="1280x720+0+0"

titulo() { al_menos 500x420+390+280 "$GREEN" 500; }
seleccion() { [ "$(contar 10x10+95+95 "$GOLD")" -eq 100 ]; }
jugando() { ! seleccion && ! titulo; }
pausa() { al_menos 528x55+376+445 "$WHITE" 20; }
volumen() { al_menos "$TODO" "$ORANGE" 500; }
panel_teclas() { al_menos "$TODO" "$DARKGRAY" 50000 && ninguno "$TODO" "$ORANGE"; }
sin_panel() { pausa && ninguno "$TODO" "$ORANGE" && ! al_menos "$TODO" "$DARKGRAY" 50000; }

# Holds the left button at (x, y) until the screen shows what is expected.
pulsar_hasta() { # $1 x, $2 y, $3 what, then the check
  local x=$1 y=$2 que=$3
  shift 3
  xdotool mousemove "$x" "$y"
  sleep 1
  xdotool mousedown 1
  esperar "$que" "$@"
  xdotool mouseup 1
  sleep 1
}
# Presses and releases a key until the screen shows what is expected, a minute between tries
# (the pause and its panels act on the release, which a frame slower than the hold misses).
soltar_hasta() { # $1 key, $2 what, then the check
  local k=$1 que=$2 inicio=$SECONDS sostener=5
  shift 2
  while [ $((SECONDS - inicio)) -lt "$ESPERA" ]; do
    # Held longer each time: a frame must begin while it is down for the release to count.
    tecla "$k" "$sostener"
    if LIMITE=60 esperar "$que" "$@" 2>/dev/null; then return 0; fi
    sostener=$((sostener * 2))
  done
  esperar "$que" "$@"
}
# Holds a key for a while, then lets it go (the pause acts on the release).
tecla() { # $1 key, $2 seconds
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

LIMITE=$ESPERA_INICIO esperar "el título" titulo
pulsar_hasta 645 365 "la selección de nivel" seleccion
pulsar_hasta 475 555 "el nivel 1" jugando
echo "   andando, saltando y disparando"
xdotool keydown d
tecla space 4
tecla e 4
xdotool keyup d
soltar_hasta Escape "la pausa" pausa
pulsar_hasta 640 322 "el panel de volumen" volumen
soltar_hasta Escape "de vuelta en la pausa" sin_panel
pulsar_hasta 640 397 "el panel de teclas" panel_teclas
soltar_hasta Escape "de vuelta en la pausa" sin_panel
xdotool mousemove 640 472
sleep 1
xdotool mousedown 1
inicio=$SECONDS
while [ ! -s "$CARPETA/estado" ] && [ $((SECONDS - inicio)) -lt "$ESPERA" ]; do sleep 2; done
xdotool mouseup 1
if [ ! -s "$CARPETA/estado" ]; then
  echo "SALIR no terminó el juego" >&2
  exit 1
fi
# Valgrind's leak search at the end takes a while of its own.
wait "$PID_JUEGO" || true
PID_JUEGO=""
estado=$(cat "$CARPETA/estado")
echo "   SALIR: estado $estado"

resumen=$(grep -E "ERROR SUMMARY" "$SALIDA/valgrind.log" | tail -n 1)
echo "== $resumen"
grep -E "definitely lost|indirectly lost|possibly lost|still reachable|suppressed:" \
  "$SALIDA/valgrind.log" | sed 's/^==[0-9]*== */   /'
errores=$(echo "$resumen" | grep -o 'ERROR SUMMARY: [0-9]*' | grep -o '[0-9]*$')
if [ "$estado" != 0 ] || [ "$errores" != 0 ]; then
  echo "FALLO: estado $estado, $errores errores sin suprimir (véase $SALIDA/valgrind.log)" >&2
  exit 1
fi
echo "memcheck: sin errores"
