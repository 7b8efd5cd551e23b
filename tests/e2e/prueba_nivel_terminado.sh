#!/usr/bin/env bash
# A level finished on the real game: a level file made here puts the flag a short walk
# away; walking into it stops the level music, returns to the level select with level 2
# now green and the title music back; P quits and the progress file opens level 2.
# Usage: prueba_nivel_terminado.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

abrir_pantalla 1920x1080
abrir_sonido
preparar "$SOLO_NIVEL_1"
printf '# no platforms, the flag on the floor 300 units from the start\nbandera 300 900\n' \
  >"$CARPETA/nivel.txt"
"$NIVEL" compilar "$CARPETA/nivel.txt" "$CARPETA/juego/assets/archivonivel0.dat"
arrancar
esperar_ventana
comprobar_dispositivo

jugar_nivel 1
esperar_sonido sobre 0.06 20 >/dev/null || abortar "la música del nivel no suena"
musica_nivel=$(escuchar 1)
xdotool keydown d
llegada=$(esperar_color 100 100 "$ORO" 20 && echo si || echo no)
xdotool keyup d
comprobar "llegar a la bandera vuelve a la selección de nivel" igual "$llegada" si
comprobar "con el nivel 2 ahora verde" igual "$(color_en 715 555)" "$VERDE"
comprobar "y el 3 todavía rojo" igual "$(color_en 955 555)" "$ROJO"

# The level music's last buffers drain: then only the title's quiet music is heard.
esperar_sonido bajo 0.05 10 >/dev/null || true
titulo=$(escuchar 2)
medida "música del nivel: rms pico $musica_nivel; en la selección tras terminarlo: $titulo"
comprobar "la música del nivel se para y vuelve la del título, baja" \
  cumple "$(rms "$titulo") > 0.01 && $(rms "$titulo") < 0.05"

comprobar "P termina con estado 0" igual "$(tecla_hasta_fin p)" 0
comprobar "el archivo de progreso abre el nivel 2" \
  igual "$(od -An -tx1 "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n')" \
  "0100000001000000ffffffffffffffff"

terminar
