#!/usr/bin/env bash
# The real game on a screen that is not 1920 x 1080: the title, the level select and level 1
# look like the 1920 x 1080 pictures scaled to the screen, every button, the pause entries and
# the volume slider act where they are drawn, and the player stands on the floor.
# Usage: prueba_pantallas.sh JUEGO ASSETS WxH
JUEGO=$1
ASSETS=$2
TAMANO=$3
source "$(dirname "$0")/comun.sh"
iniciar_e2e

ANCHO=${TAMANO%x*}
ALTO=${TAMANO#*x}
# A reference point (1920 x 1080) where this screen shows it; both screens are 16:9.
ex() { echo $(($1 * ANCHO / 1920)); }
ey() { echo $(($1 * ALTO / 1080)); }
en() { echo "$(ex "$1") $(ey "$2")"; }

# How far apart two pictures are: ImageMagick's normalised root mean square error, 0 to 1.
distancia() { # $1, $2 = images under the scratch folder
  # compare's status says only whether the pictures differ at all.
  { compare -metric RMSE "$CARPETA/$1" "$CARPETA/$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}
# The reference picture scaled to this screen, as a picture to compare with.
escalar() { # $1 = image at 1920 x 1080, $2 = result
  convert "$CARPETA/$1" -resize "${ANCHO}x${ALTO}!" "$CARPETA/$2"
}
PARECIDO=0.06 # at most this far from its scaled reference; other scenes are many times further

# The pointer over nothing, and the title's JUGAR box back to black: no box lit by a hover.
sin_resaltar() {
  xdotool mousemove $(en 100 100)
  esperar_color $(en 760 480) "$NEGRO" || abortar "JUGAR sigue resaltado sin el puntero encima"
}

# Captures the screen as $1 and checks it against the scaled reference picture $2.
como_referencia() { # $1 capture, $2 scaled reference, $3 what it shows
  captura "$1"
  d=$(distancia "$1" "$2")
  medida "$3 frente a su referencia escalada: $d"
  comprobar "$3: la de 1920 x 1080 escalada" cumple "$d < $PARECIDO"
}

# The pictures of reference: title, level select and level 1's first page on 1920 x 1080.
abrir_pantalla 1920x1080
abrir_sonido
preparar "$SOLO_NIVEL_1"
arrancar
esperar_ventana
ANCHO=1920 ALTO=1080 sin_resaltar
captura ref_titulo.png
clic 1000 545
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel en 1920 x 1080"
xdotool mousemove 100 100
sleep 0.5
captura ref_seleccion.png
clic 475 555
esperar_que 20 eval '[ "$(color_en 100 100)" != "$ORO" ]' || abortar "el nivel 1 no empieza en 1920 x 1080"
sleep 0.5
captura ref_nivel.png
pausar
clic 960 787 # SALIR
comprobar "la partida de referencia termina con estado 0" igual "$(esperar_fin)" 0

# The same on this screen, on a display of its own.
rm -f "$CARPETA/display"
abrir_pantalla "$TAMANO"
preparar "$SOLO_NIVEL_1"
arrancar
esperar_ventana
for f in titulo seleccion nivel; do escalar "ref_$f.png" "esc_$f.png"; done

sin_resaltar
como_referencia titulo.png esc_titulo.png "el título"
comprobar "y no se parece a la selección" cumple "$(distancia titulo.png esc_seleccion.png) > $d * 3"

# JUGAR, then the grey square back to the title, then JUGAR again.
clic $(en 1000 545)
esperar_color 5 5 "$ORO" || abortar "JUGAR no abre la selección donde se dibuja"
xdotool mousemove $(en 100 100)
sleep 0.5
como_referencia seleccion.png esc_seleccion.png "la selección"
comprobar "el botón de volver está dentro de la pantalla" \
  igual "$(pixel seleccion.png "$(ex 1435)" "$(ey 555)")" "$GRIS"
clic $(en 1435 555)
esperar_que 20 eval '[ "$(color_en 5 5)" != "$ORO" ]' || abortar "el botón gris no vuelve al título"
sin_resaltar
como_referencia titulo_otra_vez.png esc_titulo.png "el título tras el botón gris"
clic $(en 1000 545)
esperar_color 5 5 "$ORO" || abortar "JUGAR no abre la selección la segunda vez"

clic $(en 475 555) # level 1
esperar_que 20 eval '[ "$(color_en 5 5)" != "$ORO" ]' || abortar "el botón del nivel 1 no empieza el nivel"
sleep 0.5
como_referencia nivel.png esc_nivel.png "el nivel 1"
comprobar "el jugador empieza sobre el suelo de referencia" grep -q "^0x - 900y $" "$CARPETA/salida.txt"
# The player's box, 100 x 100 at (0, 900), against the same box of the scaled reference.
caja="$(ex 100)x$(ey 100)+0+$(ey 900)"
convert "$CARPETA/nivel.png" -crop "$caja" +repage "$CARPETA/jugador.png"
convert "$CARPETA/esc_nivel.png" -crop "$caja" +repage "$CARPETA/ref_jugador.png"
convert "$CARPETA/esc_nivel.png" -crop "$(ex 100)x$(ey 100)+$(ex 300)+$(ey 900)" +repage "$CARPETA/sin_jugador.png"
d=$(distancia jugador.png ref_jugador.png)
comprobar "el jugador se ve sobre el suelo" cumple "$d < 0.1 && $(distancia jugador.png sin_jugador.png) > $d * 2"

# The pause entries and the volume slider at their scaled places.
tecla Escape 0.3
esperar_que 20 eval 'oscuro "$(color_en $(en 520 230))"' || abortar "ESC no pausa"
clic $(en 960 510) # VOLUMEN
esperar_color $(en 700 420) "$GRIS_PANEL" || abortar "VOLUMEN no abre su panel donde se dibuja"
captura volumen.png
pista="$(($(ex 1150) - $(ex 770)))x$(($(ey 488) - $(ey 472)))+$(ex 770)+$(ey 472)"
comprobar "la pista de Ambiente está llena" al_menos "$(contar_color volumen.png "$pista" "$VERDE")" 100
# To the track's left end: the first whole pixel at or past reference x 760.
arrastrar "$(ex 1000),$(ey 480)" "$(ex 900),$(ey 480)" "$(ex 800),$(ey 480)" "$(($(ex 760) + 1)),$(ey 480)"
captura volumen_cero.png
comprobar "el deslizador de Ambiente baja a cero donde se dibuja" \
  igual "$(contar_color volumen_cero.png "$pista" "$VERDE")" 0
clic $(en 960 630) # VOLVER
esperar_que 20 eval '[ "$(color_en $(en 700 420))" != "$GRIS_PANEL" ]' || abortar "VOLVER no cierra el panel"
clic $(en 960 787) # SALIR
comprobar "SALIR de la pausa termina con estado 0" igual "$(esperar_fin)" 0

terminar
