#!/usr/bin/env bash
# The real game's window on a virtual display of the given size: a borderless window exactly
# covering the screen at start, full screen at the same size after TAB on the title, and the
# same borderless window after a second TAB, with the title drawn in each: the 1920 x 1080 frame
# scaled to the screen.
# Usage: prueba_ventana.sh JUEGO ASSETS WxH
TAMANO=$3
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

GOLD="255,203,0"
GREEN="0,228,48"
W=${TAMANO%x*}
H=${TAMANO#*x}
# A reference region (1920 x 1080 units) as this 16:9 screen shows it: "WxH+X+Y".
region() { echo "$(($1 * W / 1920))x$(($2 * H / 1080))+$(($3 * W / 1920))+$(($4 * H / 1080))"; }
# A count of pixels on the reference screen, for the area this screen gives it.
cuenta() { echo $(($1 * W / 1920 * H / 1080)); }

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
    al_menos "$(contar_color "$1" "$(region 500 200 710 440)" "$GREEN")" "$(cuenta 500)"
  comprobar "$1: SALIR 300 px más abajo" \
    al_menos "$(contar_color "$1" "$(region 500 200 710 740)" "$GREEN")" "$(cuenta 500)"
  # Scaled down, the thin strokes of the signature blend with the sky: fewer pure gold pixels.
  comprobar "$1: la firma abajo a la derecha" \
    al_menos "$(contar_color "$1" "$(region 600 70 1320 1010)" "$GOLD")" "$(cuenta 60)"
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

clic $((970 * W / 1920)) $((840 * H / 1080)) # SALIR
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0

terminar
