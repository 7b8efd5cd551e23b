#!/usr/bin/env bash
# The real game's window on a virtual display of the given size: a borderless window exactly
# covering the screen at start, full screen at the same size after TAB on the title, and the
# same borderless window after a second TAB, with the title drawn in each.
# Usage: prueba_ventana.sh JUEGO ASSETS WxH
TAMANO=$3
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

GOLD="255,203,0"
GREEN="0,228,48"
W=${TAMANO%x*}
H=${TAMANO#*x}

abrir_pantalla "$TAMANO"
preparar '\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'
arrancar
esperar_ventana
# With no window manager the keys go to the window under the pointer: leave it on the game,
# away from the words and the reset button.
xdotool mousemove $((W / 2 + 300)) $((H / 2 - 150))
sleep 0.3

titulo_dibujado() { # $1 = capture name
  captura "$1"
  comprobar "$1: JUGAR en el centro de la pantalla" \
    al_menos "$(contar_color "$1" 500x200+$((W / 2 - 250))+$((H / 2 - 100)) "$GREEN")" 500
  comprobar "$1: SALIR 300 px más abajo" \
    al_menos "$(contar_color "$1" 500x200+$((W / 2 - 250))+$((H / 2 + 200)) "$GREEN")" 500
  comprobar "$1: la firma abajo a la derecha" \
    al_menos "$(contar_color "$1" 600x70+$((W - 600))+$((H - 70)) "$GOLD")" 100
}

VENTANA="0,0 ${TAMANO} ventana sin-bordes"
COMPLETA="0,0 ${TAMANO} completa sin-bordes"

comprobar "al arrancar, una ventana sin bordes que cubre la pantalla" \
  igual "$(esperar_estado_ventana "$VENTANA")" "$VENTANA"
titulo_dibujado inicio.png

tecla Tab 0.15
comprobar "TAB pasa a pantalla completa del mismo tamaño" \
  igual "$(esperar_estado_ventana "$COMPLETA")" "$COMPLETA"
titulo_dibujado completa.png

tecla Tab 0.15
comprobar "otro TAB vuelve a la misma ventana sin bordes" \
  igual "$(esperar_estado_ventana "$VENTANA")" "$VENTANA"
titulo_dibujado vuelta.png

clic $((W / 2 + 10)) $((H / 2 + 300)) # SALIR
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0

terminar
