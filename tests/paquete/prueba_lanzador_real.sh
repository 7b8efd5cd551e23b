#!/usr/bin/env bash
# The installed game started by its launcher, as a player, on a virtual 1920 x 1080 display:
# the title is drawn from the linked data, SALIR ends it with status 0, the progress is saved
# in the player's folder and the installation is left exactly as it was.
# Usage: prueba_lanzador_real.sh BUILD_TREE
COMPILACION=$1
source "$(dirname "$0")/comun.sh"

PID_XVFB=""
PID_JUEGO=""
terminar_procesos() {
  [ -n "$PID_JUEGO" ] && kill "$PID_JUEGO" 2>/dev/null || true
  [ -n "$PID_XVFB" ] && kill "$PID_XVFB" 2>/dev/null || true
  limpiar
}
trap terminar_procesos EXIT

instalar_en "$CARPETA/destino" /usr
L="$CARPETA/destino/usr/bin/plataformas"
chmod -R a-w "$CARPETA/destino"
antes=$(huella "$CARPETA/destino")
CASA="$CARPETA/casa"
casa_de_jugador "$CASA"
PROPIA="$CASA/.local/share/plataformas"

exec 3<>"$CARPETA/pantalla"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$CARPETA/xvfb.log" 2>&1 &
PID_XVFB=$!
for _ in $(seq 1 50); do
  [ -s "$CARPETA/pantalla" ] && break
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$CARPETA/pantalla")"
export DISPLAY

como_jugador "$CASA" DISPLAY="$DISPLAY" "$L" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
PID_JUEGO=$!

ventana=no
for _ in $(seq 1 100); do
  if xdotool search --name '^Titulo$' >/dev/null 2>&1; then
    ventana=si
    break
  fi
  kill -0 "$PID_JUEGO" 2>/dev/null || break
  sleep 0.1
done
comprobar "el lanzador abre la ventana del juego" igual "$ventana" si
if [ "$ventana" != si ]; then
  cat "$CARPETA/errores.txt"
  terminar
fi
# The title is drawn once every asset has loaded, which takes a while on a busy machine.
verdes=0
for _ in $(seq 1 60); do
  import -window root "$CARPETA/titulo.png"
  verdes=$(convert "$CARPETA/titulo.png" -crop 700x500+610+380 +repage -fill black \
    +opaque "rgb(0,228,48)" -fill white -opaque "rgb(0,228,48)" -format "%[fx:int(mean*w*h+0.5)]" info:)
  [ "$verdes" -ge 500 ] && break
  sleep 0.5
done
comprobar "el título dibuja JUGAR y SALIR con la fuente instalada ($verdes píxeles verdes)" test "$verdes" -ge 500

# SALIR, held long enough for the game to see it.
if ! { xdotool mousemove 960 787 && sleep 0.2 && xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1; }; then
  kill -0 "$PID_XVFB" 2>/dev/null && echo "# Xvfb sigue en marcha" || echo "# Xvfb ya no está"
  cat "$CARPETA/xvfb.log"
fi
for _ in $(seq 1 100); do
  kill -0 "$PID_JUEGO" 2>/dev/null || break
  sleep 0.1
done
estado=sigue
if ! kill -0 "$PID_JUEGO" 2>/dev/null; then
  estado=0
  wait "$PID_JUEGO" || estado=$?
  PID_JUEGO=""
fi
comprobar "SALIR termina con estado 0" igual "$estado" 0
comprobar "el progreso se guarda en la carpeta del jugador" igual \
  "$(stat -c '%F %s %u' "$PROPIA/assets/infoNiveles.dat")" "regular file 16 $JUGADOR_UID"
comprobar "el juego no deja archivos a medias" igual \
  "$(find "$PROPIA/assets" -name '*.tmp' -o -name '*.nuevo')" ""
comprobar "la instalación sigue exactamente igual" igual "$(huella "$CARPETA/destino")" "$antes"

terminar
