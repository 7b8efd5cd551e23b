#!/usr/bin/env bash
# Runs one of the browser tests (a Node script here) against the built site, with a private
# PulseAudio server whose null sink records what Chromium plays, and, for the scripts that
# compare with it, the desktop game's title captured under Xvfb at 1920 x 1080.
# Arguments: the desktop game, its assets, the site folder, the script.
JUEGO=$1
ASSETS=$2
SITIO=$(realpath "$3")
GUION=$4
source "$(dirname "$0")/../e2e/comun.sh"
iniciar_e2e web

[ -f "$SITIO/juego.wasm" ] || abortar "no hay sitio web en $SITIO: ./web.sh lo compila"
[ -d "$(dirname "$0")/node_modules/puppeteer-core" ] || abortar "faltan los paquetes de npm: ./web.sh los instala"

abrir_sonido
if [ "$GUION" = prueba_partida.js ]; then
  abrir_pantalla 1920x1080
  preparar "$SOLO_NIVEL_1"
  arrancar
  esperar_ventana
  xdotool mousemove 10 10 # the pointer off every button, and JUGAR's box black again
  esperar_color 760 480 "$NEGRO" || abortar "JUGAR sigue resaltado sin el puntero encima"
  captura titulo_escritorio.png
  parar "$PID_JUEGO"
fi

SITIO="$SITIO" JUEGO="$JUEGO" GRABACION="$CARPETA/sonido.raw" \
  TITULO_ESCRITORIO="$CARPETA/titulo_escritorio.png" \
  node "$(dirname "$0")/$GUION"
