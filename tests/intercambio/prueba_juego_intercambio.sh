#!/usr/bin/env bash
# The real game opening a plataformas:// link on Xvfb against the real exchange server: the pack
# downloaded into the player's folder and played with the clock on, the new best on the level's
# record table by itself; with the server stopped the pack still plays from the player's folder
# and the next best waits in the queue, sent once at the next start with the server back. A run's
# link (the player's first run, beaten since and on no table) plays its level with that run as
# the ghost. A download that stalls shows its progress line; one cut short, or with no server there, shows its
# message in the window, keeps nothing, and ENTER ends the game with 1; closing the window while
# it downloads ends the game with 0.
# Usage: prueba_juego_intercambio.sh JUEGO ASSETS NIVEL SERVIDOR AVERIADO
source "$(dirname "$0")/../e2e/comun.sh"
source "$(dirname "$0")/servidor.sh"
NIVEL=$3 SERVIDOR=$4 AVERIADO=$5
iniciar_e2e intercambio-juego "$1" "$2"
DATOS="$XDG_DATA_HOME/plataformas"
COLA="$DATOS/envios"
BLANCO="245,245,245" # the download's background (RAYWHITE)
GRANATE="190,33,55"  # the failure's words (MAROON)

# How many pixels of a region of the screen now have that colour.
en_pantalla() { # $1 WxH+X+Y, $2 "r,g,b"
  captura pantalla.png
  contar_color pantalla.png "$1" "$2"
}
en_cola() { find "$COLA" -name '*.envio' 2>/dev/null | wc -l; }
# A run from the level select's level 1 to its flag, holding D after `$1` seconds standing.
carrera() { # $1 seconds before walking
  jugar_nivel 1
  sleep "$1"
  xdotool keydown d
  esperar_color 100 100 "$ORO" 20 || abortar "la carrera no llega a la bandera"
  xdotool keyup d
}
# Once the game shows the title (the download over, if there was one).
esperar_titulo() {
  esperar_ventana
  esperar_que 30 eval '[ "$(color_en 5 5)" != "$BLANCO" ]' || abortar "la portada no llega"
}

abrir_pantalla 1920x1080
abrir_sonido
preparar "$SOLO_NIVEL_1"
mkdir -p "$XDG_CONFIG_HOME/plataformas" "$CARPETA/paquete"
echo "reloj 1" >"$XDG_CONFIG_HOME/plataformas/ajustes.txt"
printf '# the flag on the floor 300 units from the start\nbandera 300 900\n' >"$CARPETA/nivel.txt"
"$NIVEL" compilar "$CARPETA/nivel.txt" "$CARPETA/paquete/archivonivel0.dat" >/dev/null
echo "Carrera corta" >"$CARPETA/paquete/nombre.txt"
HASH_NIVEL=$(sha256sum "$CARPETA/paquete/archivonivel0.dat" | cut -c1-64)

abrir_servidor "$CARPETA/datos"
# The author publishes from a configuration of their own; the player who races is Ana.
ENLACE=$(export XDG_CONFIG_HOME="$CARPETA/autora" &&
  "$NIVEL" nombre "127.0.0.1:$PUERTO" Autora >/dev/null &&
  "$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" --ruta-del-resolutor | sed -n 's/^enlace: //p')
[ -n "$ENLACE" ] || abortar "nivel publicar no da el enlace"
"$NIVEL" nombre "127.0.0.1:$PUERTO" Ana >/dev/null || abortar "nivel nombre falla"
BAJADO="$DATOS/intercambio/127.0.0.1_$PUERTO/${ENLACE##*/}"

arrancar "$ENLACE"
esperar_titulo
comprobar "el enlace descarga el paquete en la carpeta del jugador" \
  cmp "$CARPETA/paquete/archivonivel0.dat" "$BAJADO/archivonivel0.dat"
# A frame the machine stalled past the 1/20 s a frame may last makes a run the server rightly
# refuses: then the level is raced again, standing less, so each try is a new best.
en_tabla() { [ "$(tabla_de "$HASH_NIVEL" | grep -c "^Ana ")" = 1 ]; }
rechazadas() { grep -c "marca no aceptada" "$CARPETA/errores.txt" || true; }
for espera in 2 1.5 1; do
  antes=$(rechazadas)
  carrera "$espera"
  esperar_que 20 eval 'en_tabla || [ "$(rechazadas)" != "$antes" ]' || true
  en_tabla && break
done
medida "carreras rechazadas por un fotograma largo: $(rechazadas)"
comprobar "la marca llega sola a la tabla de récords del nivel" en_tabla
primera=$(tabla_de "$HASH_NIVEL" | sed -n 's/^Ana //p')
medida "primera carrera: $primera s"
# Ana's run on the level's table, by its hash.
marca_de_ana() {
  curl -sf "http://127.0.0.1:$PUERTO/api/v1/niveles/$HASH_NIVEL/marcas" |
    grep -o '"jugador":"Ana","marca":"[0-9a-f]*"' | sed 's/.*"marca":"//; s/"$//'
}
# Her first run: her second beats it, and then it is on no table. That one is raced at the end.
MARCA=$(marca_de_ana)
comprobar "y no queda en la cola" igual "$(en_cola)" 0
comprobar "P termina con estado 0" igual "$(tecla_hasta_fin p)" 0
comprobar "su progreso es el del paquete: el juego no toca el del juego" \
  igual "$(od -An -tx1 "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n')" \
  "01000000ffffffffffffffffffffffff"

cerrar_servidor
arrancar "$ENLACE"
esperar_titulo
comprobar "con el servidor parado el paquete descargado se juega igual" test -s "$BAJADO/origen.txt"
carrera 0
comprobar "el nuevo mejor tiempo espera en la cola" esperar_que 20 eval '[ "$(en_cola)" = 1 ]'
comprobar "el juego dice que la marca queda pendiente" esperar_linea "marca pendiente de enviar a 127.0.0.1:$PUERTO" errores.txt
comprobar "P termina con estado 0 sin esperar al servidor" igual "$(tecla_hasta_fin p)" 0
comprobar "y la marca sigue en la cola" igual "$(en_cola)" 1

abrir_servidor "$CARPETA/datos" "$PUERTO"
arrancar "$ENLACE"
esperar_titulo
comprobar "al arrancar otra vez, la cola se envía" esperar_que 20 eval '[ "$(en_cola)" = 0 ]'
segunda=$(tabla_de "$HASH_NIVEL" | sed -n 's/^Ana //p')
medida "segunda carrera: $segunda s"
comprobar "y la tabla tiene la marca nueva, una vez" \
  igual "$(tabla_de "$HASH_NIVEL" | grep -c "^Ana ")" 1
comprobar "más rápida que la primera" cumple "$segunda < $primera"
clic 1000 545 # JUGAR: P ends the game from the level select
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
comprobar "P termina con estado 0 la tercera vez" igual "$(tecla_hasta_fin p)" 0

# Racing a run by its link: Ana's first one, on no table now, its level's pack fetched again (the
# server names the packs of the run's level), the level played at once with the run as the ghost,
# walking while the player stands.
comprobar "la primera marca de Ana ya no está en la tabla" test -n "$MARCA" -a "$(marca_de_ana)" != "$MARCA"
# The player's own bests go too, so the only ghost there can be is the raced run.
rm -rf "$DATOS/intercambio" "$CARPETA/juego/progreso"
# Watched from before the start: the top-left corner (the download's white, then play) and a
# band of points on the ghost's way to the flag, right of the standing player (100 wide).
PUNTOS=(5,5)
for x in $(seq 130 20 290); do for y in 905 920 935; do PUNTOS+=("$x,$y"); done; done
"$SONDA" 40 "${PUNTOS[@]}" >"$CARPETA/sonda.txt" &
seguir $!
arrancar "plataformas://127.0.0.1:$PUERTO/marca/$MARCA"
esperar_ventana
comprobar "el enlace de una marca trae el paquete de su nivel" esperar_que 20 test -s "$BAJADO/origen.txt"
comprobar "y juega su nivel en el acto (la lectura de posición, arriba a la derecha)" \
  esperar_que 20 eval '[ "$(en_pantalla 154x30+1766+28 "$ORO")" -ge 20 ]'
# After the corner's last change (play began) a point of the band changes: something walks there
# while the player stands, and with no bests of the player's own it can only be the raced run.
cambios_en_la_franja() {
  awk 'NR == FNR { if ($2 == 0 && $1 > 0) t = $1; next } $2 > 0 && $1 > t + 150 { n++ }
    END { print n + 0 }' "$CARPETA/sonda.txt" "$CARPETA/sonda.txt"
}
comprobar "con la marca de fantasma, que anda mientras el jugador espera" \
  esperar_que 10 eval '[ "$(cambios_en_la_franja)" -gt 0 ]'
xdotool keydown d
comprobar "y se termina como cualquier nivel" esperar_color 100 100 "$ORO" 20
xdotool keyup d
comprobar "P termina con estado 0 tras la carrera contra la marca" igual "$(tecla_hasta_fin p)" 0
cerrar_servidor

# A download that stalls half way, its window closed meanwhile: the game ends as SALIR ends it
# and keeps nothing.
abrir_averiado cortado "$CARPETA/paquete/archivonivel0.dat" "$CARPETA/soltar_cierre"
arrancar "plataformas://127.0.0.1:$PUERTO_AVERIADO/paquete/$HASH_AVERIADO"
esperar_ventana
esperar_que 20 eval '[ "$(en_pantalla 1920x100+0+490 "$NEGRO")" -ge 200 ]' || abortar "la descarga no se ve"
"$CERRAR" "$(ventana_de '^Titulo$')"
comprobar "cerrar la ventana a media descarga termina con estado 0" igual "$(esperar_fin)" 0
comprobar "sin dejar nada" test ! -e "$DATOS/intercambio/127.0.0.1_$PUERTO_AVERIADO"
touch "$CARPETA/soltar_cierre"

# A download that stalls half way: its line in the window; cut short, its message.
abrir_averiado cortado "$CARPETA/paquete/archivonivel0.dat" "$CARPETA/soltar"
arrancar "plataformas://127.0.0.1:$PUERTO_AVERIADO/paquete/$HASH_AVERIADO"
esperar_ventana
comprobar "mientras descarga, la ventana dice cómo va" \
  esperar_que 20 eval '[ "$(en_pantalla 1920x100+0+490 "$NEGRO")" -ge 200 ]'
touch "$CARPETA/soltar"
comprobar "cortada la descarga, la ventana lo dice" \
  esperar_que 20 eval '[ "$(en_pantalla 1920x200+0+440 "$GRANATE")" -ge 200 ]'
comprobar "y la salida de errores también" esperar_linea \
  "No se pudo descargar el nivel 1 del paquete: el servidor cortó la conexión antes de acabar" errores.txt
comprobar "sin dejar nada" test ! -e "$DATOS/intercambio/127.0.0.1_$PUERTO_AVERIADO"
tecla Return 0.3
comprobar "ENTER termina con estado 1" igual "$(esperar_fin)" 1

arrancar "plataformas://127.0.0.1:$PUERTO/paquete/$HASH_AVERIADO"
esperar_ventana
comprobar "sin servidor, la ventana lo dice" \
  esperar_que 20 eval '[ "$(en_pantalla 1920x200+0+440 "$GRANATE")" -ge 200 ]'
comprobar "y la salida de errores también" esperar_linea \
  "No se pudo descargar el paquete: no se pudo conectar con el servidor (127.0.0.1:$PUERTO)" errores.txt
tecla Escape 0.3
comprobar "ESC termina con estado 1" igual "$(esperar_fin)" 1
comprobar "sin dejar nada" test ! -e "$DATOS/intercambio/127.0.0.1_$PUERTO/$HASH_AVERIADO"
terminar
