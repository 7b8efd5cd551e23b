#!/usr/bin/env bash
# The player's keys on the real game with real key events: the level select marks its squares
# (a number, a padlock, an arrow) over their colours; from the key panel jump goes to W, the
# settings file keeps it, and back in play W jumps and Space does not (the run's own record of
# what it read says so frame by frame); at the next start --teclas shows W where it is kept.
# Usage: prueba_teclas.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e teclas "$1" "$2"

AJUSTES="$XDG_CONFIG_HOME/plataformas/ajustes.txt"
GRABACION="$CARPETA/saltos.rep"
ROJO_LLAVE="230,41,55"

abrir_pantalla 1920x1080
abrir_servidor_sonido
preparar "$SOLO_NIVEL_1"
arrancar --grabar "$GRABACION"
esperar_ventana

clic 1000 545
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
captura seleccion.png
comprobar "el nivel 1, abierto, lleva su número en negro sobre el verde" \
  al_menos "$(contar_color seleccion.png 150x60+400+485 "$NEGRO")" 60
comprobar "y su mitad de abajo es solo verde" \
  igual "$(contar_color seleccion.png 150x70+400+555 "$VERDE")" 10500
comprobar "el nivel 2, cerrado, un candado negro" igual "$(pixel seleccion.png 700 540)" "$NEGRO"
comprobar "con el ojo de la llave en su rojo" igual "$(pixel seleccion.png 715 530)" "$ROJO_LLAVE"
comprobar "y el rojo en su centro" igual "$(pixel seleccion.png 715 555)" "$ROJO"
comprobar "el quinto, una flecha negra" igual "$(pixel seleccion.png 1450 517)" "$NEGRO"
comprobar "sobre su gris" igual "$(pixel seleccion.png 1435 555)" "$GRIS"

clic 475 555
esperar_que 20 eval '[ "$(color_en 100 100)" != "$ORO" ]' || abortar "el nivel 1 no empieza"
pausar
clic 960 600 # TECLAS
esperar_color 770 450 "$GRIS_PANEL" || abortar "TECLAS no abre su panel"
clic 800 470 # the SALTAR line: the page, waiting for the jump's first key
esperar_color 550 310 "$GRIS_PANEL" || abortar "la línea de SALTAR no abre la página"
tecla w 0.3
captura pagina.png
comprobar "W queda para saltar en los ajustes" \
  esperar_que 10 grep -qx "teclas.salto w" "$AJUSTES"
tecla Escape 0.3
esperar_que 20 eval '[ "$(color_en 550 310)" != "$GRIS_PANEL" ]' || abortar "ESC no cierra la página"
cerrar_panel_teclas() {
  tecla Escape 0.3
  esperar_que 20 eval '[ "$(color_en 770 450)" != "$GRIS_PANEL" ]'
}
cerrar_panel_teclas || abortar "ESC no cierra el panel de teclas"
reanudar

# Space with D (the frames it was held in carry D), then W alone.
xdotool keydown d keydown space
sleep 1
xdotool keyup space keyup d
sleep 0.3
xdotool keydown w
sleep 1
xdotool keyup w
sleep 0.3
pausar
clic 960 780 # SALIR: the run so far is written
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0

# Each record: 1 byte of what was read (1 left, 2 right, 4 jump, 8 shot), then 4 of frame time.
registros() { od -An -v -tu1 -j16 -w5 "$GRABACION" | awk '{print $1}'; }
comprobar "la partida se grabó" test -s "$GRABACION"
con_d=$(registros | awk '$1 % 4 >= 2' | wc -l)
con_d_y_salto=$(registros | awk '$1 % 4 >= 2 && $1 % 8 >= 4' | wc -l)
saltos=$(registros | awk '$1 % 8 >= 4' | wc -l)
medida "fotogramas con D: $con_d, con D y salto: $con_d_y_salto, con salto: $saltos"
comprobar "mientras Espacio y D, el juego leyó D" al_menos "$con_d" 10
comprobar "y ningún salto: Espacio ya no salta" igual "$con_d_y_salto" 0
comprobar "W salta" al_menos "$saltos" 10

teclas_ahora=$("$JUEGO" --teclas)
comprobar "al arrancar otra vez, --teclas dice W para saltar" \
  contiene "$teclas_ahora" "$(printf '%-22s%-21s%s' Saltar W 'Botón A del mando')"
comprobar "y dónde se guarda" contiene "$teclas_ahora" "Se guardan en «$AJUSTES»."

terminar
