#!/usr/bin/env bash
# Takes the README's screenshots from the real game: it runs under a private 1920 x 1080 Xvfb,
# driven with xdotool through the title, the level select, level 1 (a few steps and a jump)
# and the pause menu with the volume panel open, and each picture is written, 960 px wide,
# to docs/capturas/. Needs what ./scripts/setup.sh installs; builds the game if it must.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RAIZ"

for programa in Xvfb xdotool import convert; do
  command -v "$programa" >/dev/null || {
    echo "capturas: falta $programa; ejecuta ./scripts/setup.sh" >&2
    exit 1
  }
done
if [ -f build/cmake/CMakeCache.txt ]; then
  cmake --build build/cmake -j2 --target juego >/dev/null
else
  ./scripts/compilar.sh >/dev/null
fi

JUEGO="$RAIZ/build/cmake/juego/juego"
ASSETS="$RAIZ/assets"
DESTINO="$RAIZ/docs/capturas"
ANCHO_FINAL=960
source "$RAIZ/tests/e2e/comun.sh"
iniciar_e2e capturas

GOLD="255,203,0"
GREEN="0,228,48"
DARKGRAY="80,80,80"

# What each picture must show before it is kept.
en_titulo() { al_menos "$(contar_color titulo.png 700x500+610+380 "$GREEN")" 500; }
en_seleccion() { igual "$(pixel seleccion.png 100 100)" "$GOLD"; }
en_partida() { test "$(pixel partida.png 100 100)" != "$GOLD"; }
# CONTINUAR in white on the first entry.
en_pausa() { al_menos "$(contar_color pausa.png 912x145+504+220 "255,255,255")" 50; }
# The volume panel: a dark grey box of 600 x 300 in the middle of the screen.
con_panel() { al_menos "$(contar_color pausa.png 600x300+660+390 "$DARKGRAY")" 50000; }

# Captures the screen until it passes the check, doing the action before each try: on a
# loaded machine a frame can take longer than a click, which the game then never sees.
hasta_ver() { # $1 = picture, $2 = check, then the action
  local nombre=$1 prueba=$2
  shift 2
  for _ in 1 2 3 4 5; do
    "$@"
    sleep 0.5
    captura "$nombre"
    if "$prueba" >/dev/null; then return 0; fi
  done
  echo "capturas: la pantalla no llega a mostrar $nombre" >&2
  exit 1
}

guardar() { # $1 = picture, as last captured
  convert "$CARPETA/$1" -resize "${ANCHO_FINAL}x" -strip "$DESTINO/$1"
  echo "$DESTINO/$1"
}

pulsar() { # $1 x, $2 y: a click held long enough for a slow frame
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.4
  xdotool mouseup 1
  # The pointer away from every button, so none shows its hover colour.
  xdotool mousemove 300 300
}
nada() { :; }

mkdir -p "$DESTINO"
abrir_pantalla 1920x1080
preparar "$SOLO_NIVEL_1"
arrancar
esperar_ventana
# With no window manager the keys go to the window under the pointer.
xdotool mousemove 300 300

hasta_ver titulo.png en_titulo nada
guardar titulo.png
# JUGAR, off its exact centre (GLFW drops a motion onto the window's centre).
hasta_ver seleccion.png en_seleccion pulsar 1000 545
guardar seleccion.png
hasta_ver partida.png en_partida pulsar 475 555 # level 1

# A few steps to the right and a jump, caught in the air.
xdotool keydown d
sleep 0.8
xdotool keydown space
sleep 0.15
xdotool keyup space
xdotool keyup d
captura partida.png
guardar partida.png

hasta_ver pausa.png en_pausa tecla Escape 0.2
hasta_ver pausa.png con_panel pulsar 960 457 # VOLUMEN, the second entry
guardar pausa.png

tecla Escape 0.2 # closes the panel
pulsar 960 787   # SALIR, the fourth entry
estado=$(esperar_fin)
[ "$estado" = 0 ] || echo "capturas: el juego terminó con «$estado»" >&2
