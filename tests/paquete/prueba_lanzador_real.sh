#!/usr/bin/env bash
# The installed game started by its launcher, as a player, on a virtual 1920 x 1080 display:
# the title is drawn from the linked data, SALIR ends it with status 0, the progress is saved
# in the player's folder and the installation is left exactly as it was.
# Usage: prueba_lanzador_real.sh BUILD_TREE
COMPILACION=$1
source "$(dirname "$0")/../e2e/comun.sh"
source "$(dirname "$0")/comun.sh"
iniciar_e2e paquete-lanzador
abrir_a_jugadores

instalar_en "$CARPETA/destino" /usr
L="$CARPETA/destino/usr/bin/plataformas"
chmod -R a-w "$CARPETA/destino"
antes=$(huella "$CARPETA/destino")
CASA="$CARPETA/jugador"
casa_de_jugador "$CASA"
PROPIA="$CASA/.local/share/plataformas"

abrir_pantalla 1920x1080

como_jugador "$CASA" DISPLAY="$DISPLAY" "$L" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
PID_JUEGO=$!
seguir "$PID_JUEGO"

ventana=$([ -n "$(ventana_de '^Titulo$')" ] && echo si || echo no)
comprobar "el lanzador abre la ventana del juego" igual "$ventana" si
if [ "$ventana" != si ]; then
  cat "$CARPETA/errores.txt"
  terminar
fi
# The title is drawn once every asset has loaded, which takes a while on a busy machine.
verdes=0
for _ in $(seq 1 60); do
  captura titulo.png
  verdes=$(contar_color titulo.png 700x500+610+380 "$VERDE")
  [ "$verdes" -ge 500 ] && break
  sleep 0.5
done
comprobar "el título dibuja JUGAR y SALIR con la fuente instalada ($verdes píxeles verdes)" test "$verdes" -ge 500

# SALIR, held long enough for the game to see it.
clic 960 787 || true
if ! kill -0 "$PID_XVFB" 2>/dev/null; then
  echo "# Xvfb ya no está"
  cat "$CARPETA/xvfb.log"
fi
esperar_fin_de "$PID_JUEGO"
comprobar "SALIR termina con estado 0" igual "$FIN" 0
comprobar "el progreso se guarda en la carpeta del jugador" igual \
  "$(stat -c '%F %s %u' "$PROPIA/assets/infoNiveles.dat")" "regular file 16 $JUGADOR_UID"
comprobar "el juego no deja archivos a medias" igual \
  "$(find "$PROPIA/assets" -name '*.tmp' -o -name '*.nuevo')" ""
comprobar "la instalación sigue exactamente igual" igual "$(huella "$CARPETA/destino")" "$antes"

terminar
