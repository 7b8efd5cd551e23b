#!/usr/bin/env bash
# Fifty shots on a real sound server, then the empty gun: E only clicks and fires nothing.
# Facing left at the level's left end each bullet leaves the page at once, so holding E
# spends the whole stock in a few seconds. The music is silenced first to hear the effects.
# Usage: prueba_sin_balas.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

jugar_con_sonido 1920x1080 "$SOLO_NIVEL_1"

jugar_nivel 1
pausar
abrir_volumen
musica_a_cero
cerrar_panel
reanudar
tecla a 0.15 # facing left at x 0

desde=$(posicion_sonido)
xdotool keydown e
esperar_linea "NUMBALAS: 0\." salida.txt 60 || true
xdotool keyup e
disparos=$(medir_sonido "$desde" "$(posicion_sonido)")
medida "50 disparos: rms pico $disparos"
comprobar "los disparos suenan" cumple "$(rms "$disparos") > 0.01"
comprobar "se disparan las 50 balas, de 49 a 0 restantes" \
  igual "$(grep -o 'NUMBALAS: [0-9-]*\.' "$CARPETA/salida.txt" | sort -u | wc -l)" 50
comprobar "y ninguna más" igual "$(grep -c 'NUMBALAS: -' "$CARPETA/salida.txt")" 0

esperar_sonido bajo 0.0001 10 >/dev/null || true
balas=$(grep -c "BALA X" "$CARPETA/salida.txt")
vacio=$(oir_durante tecla e 0.15)
medida "E sin balas: rms pico $vacio"
comprobar "E sin balas suena el arma vacía" cumple "$(rms "$vacio") > 0.005"
comprobar "y no dispara" igual "$(grep -c "BALA X" "$CARPETA/salida.txt")" "$balas"

terminar
