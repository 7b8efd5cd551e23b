#!/usr/bin/env bash
# The real game on a 1280 x 720 virtual display: the title follows the screen, the level
# buttons stay at their fixed pixels, the player starts at the lower ground line, and the
# pause menu is laid out from the smaller screen.
# Usage: prueba_pantalla_pequena.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

GOLD="255,203,0"
GREEN="0,228,48"

jugar_con_sonido 1280x720 '\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'

captura titulo_720.png
comprobar "JUGAR y SALIR se centran en la pantalla pequeña" \
  al_menos "$(contar_color titulo_720.png 500x420+390+280 "$GREEN")" 500

clic 645 365 # JUGAR, at the centre of this screen
esperar_color 100 100 "$GOLD" || true
captura seleccion_720.png
comprobar "la selección es dorada" igual "$(pixel seleccion_720.png 100 100)" "$GOLD"
comprobar "el botón del nivel 1 sigue en su sitio fijo" igual "$(pixel seleccion_720.png 475 555)" "$GREEN"
comprobar "el quinto botón queda fuera de una pantalla de 1280" test "$(pixel seleccion_720.png 1275 555)" = "$GOLD"

clic 475 555 # level 1
esperar_que 20 eval '[ "$(color_en 100 100)" != "$GOLD" ]' || true
comprobar "el jugador empieza en la línea de suelo de 720 líneas" grep -q "^0x - 600y $" "$CARPETA/salida.txt"

tecla Escape 0.3
sleep 0.5 # a few pause frames drawn
captura pausa_720.png
# Entries: x 376 to 904, heights 55, at y 220, 295, 370 and 445.
comprobar "la pausa escribe SALIR en la cuarta entrada" \
  al_menos "$(contar_color pausa_720.png 528x55+376+445 "255,255,255")" 20
comprobar "nada de la pausa se dibuja bajo la capa" \
  igual "$(contar_color pausa_720.png 528x55+376+505 "255,255,255")" 0

clic 640 472 # SALIR
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0

terminar
