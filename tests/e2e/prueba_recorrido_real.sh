#!/usr/bin/env bash
# The real game on a 1920 x 1080 virtual display: title, level select, a level, the pause
# menu and SALIR, driven with real mouse and key events, checked by its pixels and its files.
# Usage: prueba_recorrido_real.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

GOLD="255,203,0"
GREEN="0,228,48"
RED="230,41,55"
GRAY="130,130,130"
ABIERTO_1='\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'

jugar_con_sonido 1920x1080 "$ABIERTO_1"

captura titulo.png
comprobar "el título dibuja JUGAR y SALIR en verde" al_menos "$(contar_color titulo.png 700x500+610+380 "$GREEN")" 500
comprobar "el título dibuja la firma en dorado" al_menos "$(contar_color titulo.png 600x80+1320+1010 "$GOLD")" 100

clic 1000 545 # JUGAR (not the exact centre: GLFW drops a motion event that lands on the window centre, where it parked the cursor)
esperar_color 100 100 "$GOLD" || true
captura seleccion.png
comprobar "la selección de nivel es dorada" igual "$(pixel seleccion.png 100 100)" "$GOLD"
comprobar "el nivel 1 está abierto (verde)" igual "$(pixel seleccion.png 475 555)" "$GREEN"
comprobar "el nivel 2 está cerrado (rojo)" igual "$(pixel seleccion.png 715 555)" "$RED"
comprobar "el quinto botón es gris" igual "$(pixel seleccion.png 1435 555)" "$GRAY"

clic 715 555 # a locked level: nothing happens
captura cerrado.png
comprobar "un nivel cerrado no se carga" igual "$(pixel cerrado.png 100 100)" "$GOLD"

clic 475 555 # level 1
esperar_que 20 eval '[ "$(color_en 100 100)" != "$GOLD" ]' || true
captura partida.png
comprobar "la partida ya no es la selección" test "$(pixel partida.png 100 100)" != "$GOLD"
comprobar "la lectura de posición en dorado arriba a la derecha" al_menos "$(contar_color partida.png 154x30+1766+28 "$GOLD")" 20

tecla d 0.6
captura andando.png
comprobar "andar cambia la lectura de posición" \
  test "$(convert "$CARPETA/partida.png" -crop 154x30+1766+28 +repage rgb:- | md5sum)" != \
  "$(convert "$CARPETA/andando.png" -crop 154x30+1766+28 +repage rgb:- | md5sum)"
comprobar "la línea de arranque en la salida estándar" grep -q "^0x - 900y $" "$CARPETA/salida.txt"

pausar
captura pausa.png
comprobar "la pausa escribe CONTINUAR en blanco" al_menos "$(contar_color pausa.png 912x145+504+220 "255,255,255")" 50

clic 960 787 # SALIR
estado=$(esperar_fin)
comprobar "SALIR termina con estado 0" igual "$estado" 0
comprobar "el progreso se escribe con 16 bytes" igual "$(od -An -tx1 "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n')" \
  "01000000ffffffffffffffffffffffff"
comprobar "el mensaje de despedida del jugador cierra la salida" \
  grep -q "MENSAJE DESTRUCTOR DE JUGADOR" "$CARPETA/salida.txt"

# KEY_P on the level select ends the game too.
preparar "$ABIERTO_1"
arrancar
esperar_ventana
clic 1000 545
esperar_color 100 100 "$GOLD" || true
estado=$(tecla_hasta_fin p)
comprobar "P en la selección termina con estado 0" igual "$estado" 0

# Without the progress file the game ends at once with its message and status 1.
preparar ninguno
arrancar
estado=$(esperar_fin)
comprobar "sin archivo de progreso termina con estado 1" igual "$estado" 1
comprobar "y con su mensaje en la salida de errores" grep -q "Error al abrir archivo niveles" "$CARPETA/errores.txt"

terminar
