#!/usr/bin/env bash
# Bad files on the real game, each with a fresh game and its own assets/: a cut level file
# ends the game with status 1 and its two messages; a missing fondo.png leaves the sky in its
# place and the game plays on; a level file whose flag is NaN plays and quits cleanly.
# Usage: prueba_archivos_malos.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

CIELO="102,191,255"
progreso() { od -An -tx1 "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n'; }
salir_desde_pausa() {
  pausar
  clic 960 787 # SALIR
  esperar_fin
}

abrir_pantalla 1920x1080
abrir_sonido

# A level file cut inside its first platform.
preparar "$SOLO_NIVEL_1"
head -c 10 "$ASSETS/archivonivel0.dat" >"$CARPETA/juego/assets/archivonivel0.dat"
arrancar
esperar_ventana
comprobar_dispositivo
clic 1000 545 # JUGAR
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
clic 475 555 # level 1
comprobar "un archivo de nivel cortado termina con estado 1" igual "$(esperar_fin)" 1
comprobar "con sus dos mensajes en la salida de errores, y el archivo" \
  igual "$(cat "$CARPETA/errores.txt")" "$(printf 'Error al leer plataformas\nError al cargar plataformas\nEl archivo de nivel %s está cortado o dañado' "$(realpath "$CARPETA/juego/assets/archivonivel0.dat")")"
comprobar "sin reescribir el progreso" igual "$(progreso)" "01000000ffffffffffffffffffffffff"

# No background picture.
preparar "$SOLO_NIVEL_1"
rm "$CARPETA/juego/assets/fondo.png"
arrancar
esperar_ventana
comprobar "raylib avisa de que falta fondo.png" grep -q "assets/fondo.png.*Failed" "$CARPETA/salida.txt"
jugar_nivel 1
comprobar "sin fondo.png se ve el cielo en su lugar" igual "$(color_en 100 100)" "$CIELO"
captura sin_fondo_antes.png
tecla d 0.6
captura sin_fondo_despues.png
comprobar "y se juega: andar cambia la lectura de posición" \
  test "$(convert "$CARPETA/sin_fondo_antes.png" -crop 154x30+1766+28 +repage rgb:- | md5sum)" != \
  "$(convert "$CARPETA/sin_fondo_despues.png" -crop 154x30+1766+28 +repage rgb:- | md5sum)"
comprobar "SALIR termina con estado 0" igual "$(salir_desde_pausa)" 0

# A flag at NaN: no comparison with it holds, so the level never ends.
preparar "$SOLO_NIVEL_1"
printf '\x00\x00\x00\x00\x00\x00\xc0\x7f\x00\x00\xc0\x7f' >"$CARPETA/juego/assets/archivonivel0.dat"
arrancar
esperar_ventana
jugar_nivel 1
tecla d 1
tecla a 1.2 # and back to the start
comprobar "una bandera NaN no termina el nivel" test "$(color_en 100 100)" != "$ORO"
comprobar "SALIR termina con estado 0" igual "$(salir_desde_pausa)" 0
comprobar "sin abrir el nivel 2" igual "$(progreso)" "01000000ffffffffffffffffffffffff"

terminar
