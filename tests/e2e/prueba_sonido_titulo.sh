#!/usr/bin/env bash
# The title music on a real sound server: it plays at its low volume, M silences it, N makes
# it about five times louder; SALIR then ends the game cleanly with the device open.
# Usage: prueba_sonido_titulo.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

jugar_con_sonido 1920x1080 "$SOLO_NIVEL_1"

esperar_sonido sobre 0.005 20 >/dev/null || abortar "la música del título no empieza"
baja=$(escuchar 3)
medida "título a volumen 0.2: rms pico $baja"
comprobar "la música del título suena a su volumen bajo" cumple "$(rms "$baja") > 0.015 && $(rms "$baja") < 0.045"

tecla m 0.15
esperar_sonido bajo 0.0001 10 >/dev/null || true
callada=$(escuchar 1)
medida "tras M: rms pico $callada"
comprobar "M la calla del todo" cumple "$(rms "$callada") == 0"

tecla n 0.15
esperar_sonido sobre 0.005 10 >/dev/null || true
alta=$(escuchar 3)
medida "tras N: rms pico $alta, $(awk -v a="$(rms "$alta")" -v b="$(rms "$baja")" 'BEGIN {printf "%.2f", a / b}') veces la primera"
comprobar "N la sube unas cinco veces" cumple "$(rms "$alta") / $(rms "$baja") > 3.5 && $(rms "$alta") / $(rms "$baja") < 7.5"

xdotool mousemove 960 840 # SALIR acts while the button is held
sleep 0.2
xdotool mousedown 1
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0
xdotool mouseup 1

terminar
