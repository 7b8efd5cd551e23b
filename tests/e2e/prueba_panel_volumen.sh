#!/usr/bin/env bash
# The volume panel on a real sound server: MUTE silences the music and the effects, UNMUTE
# brings them back; the "Ambiente" slider dragged to its left end silences the music, its
# green fill shrinks on screen, and the effects still sound.
# Usage: prueba_panel_volumen.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

PISTA_AMBIENTE=400x20+760+470 # the "Ambiente" track

jugar_con_sonido 1920x1080 "$SOLO_NIVEL_1"

jugar_nivel 1
pausar
esperar_timbre bajo 0.04 10 || abortar "la música de pausa no suena"
abrir_volumen
captura lleno.png

clic 1170 430 # MUTE
esperar_sonido bajo 0.0001 10 >/dev/null || true
mute=$(escuchar 1)
medida "pausa tras MUTE: rms pico $mute"
comprobar "MUTE calla la música de pausa" cumple "$(rms "$mute") == 0"
cerrar_panel
reanudar
nivel_mute=$(escuchar 1)
salto_mute=$(oir_durante tecla space 0.15)
medida "nivel tras MUTE: rms pico $nivel_mute; salto: $salto_mute"
comprobar "la música del nivel sigue callada" cumple "$(rms "$nivel_mute") == 0"
comprobar "y el salto no suena" cumple "$(rms "$salto_mute") == 0"

pausar
abrir_volumen
clic 1170 430 # UNMUTE
esperar_sonido sobre 0.05 10 >/dev/null || true
unmute=$(timbre 1)
medida "pausa tras UNMUTE: rms brillo $unmute"
comprobar "UNMUTE devuelve la música de pausa a su volumen" cumple "${unmute% *} > 0.05 && ${unmute#* } < 0.04"

musica_a_cero
esperar_sonido bajo 0.0001 10 >/dev/null || true
cero=$(escuchar 1)
medida "pausa con Ambiente a cero: rms pico $cero"
comprobar "Ambiente en su extremo izquierdo calla la música" cumple "$(rms "$cero") == 0"
captura vacio.png
lleno=$(contar_color lleno.png "$PISTA_AMBIENTE" "$VERDE")
vacio=$(contar_color vacio.png "$PISTA_AMBIENTE" "$VERDE")
medida "píxeles verdes de la pista Ambiente: $lleno antes, $vacio después"
comprobar "el relleno verde ocupa la pista a volumen 1" al_menos "$lleno" 7000
comprobar "y desaparece a volumen 0" igual "$vacio" 0

cerrar_panel
reanudar
salto=$(oir_durante tecla space 0.15)
medida "salto con Ambiente a cero: rms pico $salto"
comprobar "los efectos siguen sonando" cumple "$(rms "$salto") > 0.01"

terminar
