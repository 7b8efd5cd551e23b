#!/usr/bin/env bash
# The page wipe on the real game: holding D across the right edge of a page prints the
# crossing line, plays the crossing sound over the silenced music, and covers the picture
# with black triangles quarter by quarter, clockwise from the top left, each quarter in two
# halves, before the next page shows. A pixel probe times the first wipe (1 -> 2); the second
# (2 -> 3) is also photographed, and each screenshot must show the triangles drawn so far and
# no others. (Screenshots load the X server and stretch the wipe, so the first is left alone.)
# Usage: prueba_cambio_pagina.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

# One point inside each triangle of the wipe (its centroid on screen), in drawing order.
PUNTOS=(320,360 640,180 1280,180 1600,360 1600,720 1280,900 640,900 320,720)

# The triangles black in a screenshot, as a string of 0 and 1 in drawing order.
negros() { # $1 = image
  local formato="" p
  for p in "${PUNTOS[@]}"; do formato+="%[fx:p{$p}.r+p{$p}.g+p{$p}.b == 0 ? 1 : 0]"; done
  convert "$CARPETA/$1" -format "$formato" info:
}


# The wipe as the probe saw it: NEGRO[i], when triangle i's point first turned black, and
# FIN, when the picture came back after the last one (ms from the probe's start; -1 if never).
leer_sonda() { # $1 = the probe's log
  read -r -a NEGRO <<<"$(awk '$1 > 0 && $3 == "0,0,0" && !($2 in t) {t[$2] = $1}
    END {for (i = 0; i < 8; i++) printf "%s ", (i in t ? t[i] : -1)}' "$1")"
  FIN=$(awk -v t7="${NEGRO[7]}" 't7 >= 0 && $1 > t7 && $3 != "0,0,0" {print $1; exit}
    END {print -1}' "$1" | head -n 1)
}
barrido_terminado() { leer_sonda "$1" && [ "$FIN" -ge 0 ]; }

# Holds D until the crossing into the given page; the probe's log is left in sonda_<page>.txt
# and the recording position at the crossing line in DESDE_CRUCE. With "fotos", screenshots
# are taken one after another until the wipe is over.
cruzar() { # $1 = page entered, [$2 = "fotos"]
  local sonda=$CARPETA/sonda_$1.txt pid
  "$SONDA" 60 "${PUNTOS[@]}" >"$sonda" &
  pid=$!
  seguir "$pid"
  esperar_que 10 eval '[ $(wc -l <"$sonda") -ge ${#PUNTOS[@]} ]'
  xdotool keydown d
  esperar_linea "^nPantalla: $1," salida.txt 30 || abortar "no se cruza a la página $1"
  DESDE_CRUCE=$(posicion_sonido)
  FOTOS=0
  if [ "${2:-}" = fotos ]; then
    until barrido_terminado "$sonda" || [ "$FOTOS" -ge 12 ]; do
      FOTOS=$((FOTOS + 1))
      captura "barrido_$FOTOS.png"
    done
  fi
  esperar_que 20 barrido_terminado "$sonda" || true
  xdotool keyup d
  parar "$pid"
  leer_sonda "$sonda"
  medida "página $1: triángulos negros a los ms ${NEGRO[*]}; la imagen vuelve a los $FIN ms"
  comprobar "los ocho triángulos se ven en negro" cumple "$(printf '%s > 0 && ' "${NEGRO[@]}") 1"
  comprobar "en su orden, cada uno después del anterior" \
    cumple "$(for i in 0 1 2 3 4 5 6; do printf '%s <= %s && ' "${NEGRO[i]}" "${NEGRO[i + 1]}"; done) 1"
  comprobar "repartidos en al menos seis fotogramas" al_menos "$(printf '%s\n' "${NEGRO[@]}" | sort -u | wc -l)" 6
  comprobar "y la página nueva se ve después" cumple "$FIN > ${NEGRO[7]}"
}

abrir_pantalla 1920x1080
abrir_sonido
preparar "$SOLO_NIVEL_1"
printf '# no platforms, the flag far beyond page 3\nbandera 20000 900\n' >"$CARPETA/nivel.txt"
"$NIVEL" compilar "$CARPETA/nivel.txt" "$CARPETA/juego/assets/archivonivel0.dat"
arrancar
esperar_ventana
comprobar_dispositivo

jugar_nivel 1
pausar
abrir_volumen
musica_a_cero # the crossing sound alone
cerrar_panel
reanudar
esperar_sonido bajo 0.0001 10 >/dev/null || true

cruzar 2
comprobar "se escribe la línea del cruce" grep -q "^nPantalla: 2, camara.target: (2880, 540)$" "$CARPETA/salida.txt"
medida "barrido: $((FIN - NEGRO[0])) ms (del primer triángulo a la página nueva; el último triángulo a los $((NEGRO[7] - NEGRO[0])) ms)"
comprobar "siete pausas de 30 ms entre el primer triángulo y el último" cumple "${NEGRO[7]} - ${NEGRO[0]} >= 200"
comprobar "y 400 ms con la página cubierta" cumple "$FIN - ${NEGRO[7]} >= 390"
comprobar "el barrido dura unos 8 fotogramas + 7 × 30 ms + 400 ms" \
  cumple "$FIN - ${NEGRO[0]} >= 600 && $FIN - ${NEGRO[0]} <= 2000"
hasta=$((DESDE_CRUCE + 2 * BYTES_POR_SEGUNDO))
esperar_que 30 eval "[ \$(posicion_sonido) -ge $hasta ]" || true
cruce=$(medir_sonido "$DESDE_CRUCE" "$hasta")
medida "sonido del cruce (2 s desde la línea, música a cero): rms pico $cruce"
comprobar "suena el cruce de página" cumple "$(rms "$cruce") > 0.01"

cruzar 3 fotos
comprobar "el segundo cruce escribe su línea" grep -q "^nPantalla: 3, camara.target: (4800, 540)$" "$CARPETA/salida.txt"
validas=0
durante=0
for ((i = 1; i <= FOTOS; i++)); do
  n=$(negros "barrido_$i.png")
  medida "captura $i: triángulos negros $n"
  [[ "$n" =~ ^1*0*$ ]] && validas=$((validas + 1))
  [[ "$n" =~ 1 ]] && durante=$((durante + 1))
done
comprobar "cada captura muestra en negro los primeros triángulos y ninguno más" igual "$validas" "$FOTOS"
comprobar "al menos una captura cae dentro del barrido" al_menos "$durante" 1
captura pagina3.png
comprobar "después se ve la página 3 sin triángulos" igual "$(negros pagina3.png)" 00000000

terminar
