#!/usr/bin/env bash
# The real level editor on a laptop's screen (1280 x 720, 1366 x 768), as an author meets it:
# the window lies on the screen, its rows of keys and status whole inside it; then a two-level
# pack made, named and saved with nothing but the editor, and a pack folder that holds only
# what its author made (the copies of replaced versions are in the player's data folder).
# Usage: prueba_editor_portatil.sh EDITOR ASSETS WxH   (CAPTURAS=folder keeps the screenshots)
EDITOR=$1
ASSETS=$2
PANTALLA=$3
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e-editor-portatil
EDITOR=$(realpath "$EDITOR")
PID_EDITOR=""
ANCHO=${PANTALLA%x*}
ALTO=${PANTALLA#*x}
bytes() { od -An -v -tx1 "$1" | tr -d ' \n'; }

abrir_pantalla "$PANTALLA"

# A new pack folder, the pictures from the checkout.
PAQUETE="$CARPETA/mis niveles"
mkdir -p "$PAQUETE" "$CARPETA/trabajo"
cd "$CARPETA/trabajo"
"$EDITOR" --recursos "$ASSETS" "$PAQUETE" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
PID_EDITOR=$!
seguir "$PID_EDITOR"
VENTANA=$(ventana_de '^Editor de niveles$')
comprobar "se abre la ventana «Editor de niveles»" test -n "$VENTANA"
[ -n "$VENTANA" ] || { cat "$CARPETA/errores.txt"; exit 1; }
sleep 1.5

# On the screen, whole: without a window manager the work area is the whole screen.
read -r VX VY < <(xdotool getwindowgeometry "$VENTANA" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p')
read -r VW VH < <(xdotool getwindowgeometry "$VENTANA" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
medida "ventana en $PANTALLA: ${VW}x$VH en ($VX, $VY)"
comprobar "la ventana empieza dentro de la pantalla" test "$VX" -ge 0 -a "$VY" -ge 0
comprobar "la ventana acaba dentro de la pantalla" test $((VX + VW)) -le "$ANCHO" -a $((VY + VH)) -le "$ALTO"
comprobar "la ventana ocupa la pantalla, que es menor que 1600 x 900" igual "${VW}x$VH" "$PANTALLA"

# The rows of keys (two, 20 lines each from the top) and of status (two, 22 lines each above 6 at
# the bottom): each holds text, and none runs into the window's right edge.
BARRA="20,22,28"
captura editor.png
fila() { # $1 = name, $2 = first line of the row, $3 = its height
  local texto borde
  texto=$(convert "$CARPETA/editor.png" -crop "$((VW - 16))x$3+$((VX + 8))+$((VY + $2))" +repage \
    -fill black +opaque "rgb($BARRA)" -fill white -opaque "rgb($BARRA)" \
    -format "%[fx:int((1-mean)*w*h+0.5)]" info:)
  borde=$(contar_color editor.png "6x$3+$((VX + VW - 6))+$((VY + $2))" "$BARRA")
  medida "$1: $texto píxeles de texto"
  comprobar "$1 tiene texto" test "$texto" -gt 200
  comprobar "$1 no llega al borde derecho" igual "$borde" "$((6 * $3))"
}
fila "la primera fila de teclas" 2 20
fila "la segunda fila de teclas" 22 20
fila "la primera fila de estado" $((VH - 47)) 22
fila "la segunda fila de estado" $((VH - 25)) 22

# Level units to window pixels, as the editor scales the page between its bars.
punto() { # $1 x, $2 y of the level; prints the screen point
  awk -v w="$VW" -v h="$VH" -v vx="$VX" -v vy="$VY" -v x="$1" -v y="$2" 'BEGIN {
    e = w / 1920; if ((h - 94) / 1080 < e) e = (h - 94) / 1080
    printf "%d %d\n", vx + (w - 1920 * e) / 2 + x * e + 0.5, vy + 44 + y * e + 0.5 }'
}
clic() { # $1 x, $2 y of the screen
  xdotool mousemove "$(($1 + 7))" "$(($2 + 7))"
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

# Level 1: the flag 300 units from the start (Shift+click); level 2, added with Ctrl+N: one
# platform at (1000, 600); each saved; the pack named with F2.
comprobar "el paquete nuevo nace con su primer nivel" test -f "$PAQUETE/archivonivel0.dat"
xdotool keydown shift
# shellcheck disable=SC2046 # the point is two words
clic $(punto 300 900)
xdotool keyup shift
teclas ctrl s
teclas ctrl n
# shellcheck disable=SC2046
clic $(punto 1000 600)
teclas ctrl s
teclas ctrl s # once more, unchanged: a second copy of level 2
tecla F2 0.2
xdotool type --delay 60 "Cuevas del norte"
sleep 0.3
tecla Return 0.2
captura nombrado.png

comprobar "nivel 1: sin plataformas, la bandera en (300, 900)" igual \
  "$(bytes "$PAQUETE/archivonivel0.dat")" "000000000000964300006144"
comprobar "nivel 2: una plataforma en (1000, 600)" igual \
  "$(bytes "$PAQUETE/archivonivel1.dat")" "0100000000007a44000016440000344500006144"
comprobar "el nombre del paquete, en su nombre.txt" igual "$(cat "$PAQUETE/nombre.txt")" "Cuevas del norte"
comprobar "en el paquete solo está lo que hizo su autor" igual \
  "$(cd "$PAQUETE" && ls -A | tr '\n' ' ')" "archivonivel0.dat archivonivel1.dat nombre.txt "
copias=$(cd "$XDG_DATA_HOME/plataformas/copias" && find . -type f | sort | sed 's|^\./[^/]*/||' | tr '\n' ' ')
comprobar "las copias de lo sustituido, en la carpeta de datos del jugador" igual "$copias" \
  "archivonivel0.dat.1 archivonivel1.dat.1 archivonivel1.dat.2 "
comprobar "una carpeta de copias, la del paquete" igual \
  "$(find "$XDG_DATA_HOME/plataformas/copias" -mindepth 1 -maxdepth 1 | wc -l)" 1

teclas Escape # all saved: the editor ends at once
esperar_fin_de "$PID_EDITOR" 5
comprobar "ESC sale con estado 0" igual "$FIN" 0
PID_EDITOR=""

terminar
