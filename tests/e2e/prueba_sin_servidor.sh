#!/usr/bin/env bash
# The real game with no sound server at all: the device does not open, and the game still
# plays (walk, jump, shoot, pause) in silence and quits with status 0.
# Usage: prueba_sin_servidor.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

abrir_pantalla 1920x1080
preparar "$SOLO_NIVEL_1"
arrancar
esperar_ventana
comprobar "sin servidor de sonido el dispositivo no se abre" \
  grep -q "AUDIO: Failed to initialize" "$CARPETA/salida.txt"
comprobar "y no se da por abierto" test "$(grep -c "AUDIO: Device initialized" "$CARPETA/salida.txt")" = 0

jugar_nivel 1
tecla d 0.5
tecla space 0.15
comprobar "el disparo vuela" tecla_hasta e 10 grep -q "BALA X" "$CARPETA/salida.txt"
pausar
clic 960 787 # SALIR
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0
comprobar "con la despedida del jugador" grep -q "MENSAJE DESTRUCTOR DE JUGADOR" "$CARPETA/salida.txt"

terminar
