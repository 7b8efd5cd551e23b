#!/usr/bin/env bash
# The real level editor on a virtual display: a platform placed by a mouse click, saved with
# Ctrl+S (the file's bytes, then the copy of the replaced version in the player's data folder on
# the next save, nothing beside the level but the par cache of the game F6 starts), F5 and back, the quit question for unsaved changes,
# and screenshots. It ends only the processes it started (tests/e2e/comun.sh).
# Usage: prueba_editor.sh EDITOR ASSETS   (CAPTURAS=folder keeps the screenshots)
EDITOR=$1
ASSETS=$2
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e-editor
EDITOR=$(realpath "$EDITOR")
PID_EDITOR=""

bytes() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# A virtual display the size of a common monitor.
abrir_pantalla 1920x1080

mkdir -p "$CARPETA/trabajo"
cd "$CARPETA/trabajo"
"$EDITOR" --recursos "$ASSETS" nivel.dat >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
PID_EDITOR=$!
seguir "$PID_EDITOR"

VENTANA=$(ventana_de '^Editor de niveles$')
comprobar "se abre la ventana «Editor de niveles»" test -n "$VENTANA"
[ -n "$VENTANA" ] || exit 1
sleep 1
comprobar "la ventana mide 1600 x 900" igual \
  "$(xdotool getwindowgeometry "$VENTANA" | sed -n 's/.*Geometry: //p')" "1600x900"

# Inside the window: the page is scaled by 806/1080 from (83.6, 44), between the two rows of keys
# above and the two of status below, so the pixel (830, 492) is the level point (1000.2, 600.3),
# which the grid turns into the corner (1000, 600).
clic() { # $1 x, $2 y, $3 button
  xdotool mousemove --window "$VENTANA" "$1" "$2"
  sleep 0.2
  xdotool mousedown "$3"
  sleep 0.2
  xdotool mouseup "$3"
  sleep 0.4
}
captura() { # $1 file name
  import -window "$VENTANA" "$CARPETA/$1"
  if [ -n "${CAPTURAS:-}" ]; then mkdir -p "$CAPTURAS" && cp "$CARPETA/$1" "$CAPTURAS/"; fi
}
pixel() { # $1 image, $2 x, $3 y
  convert "$CARPETA/$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

NUEVO="01 00 00 00 00 00 7a 44 00 00 16 44 00 00 34 45 00 00 61 44"    # (1000, 600), flag (2880, 900)
DOS="02 00 00 00 00 00 7a 44 00 00 16 44 00 00 48 43 00 00 7a 43 00 00 34 45 00 00 61 44"

COPIAS="$XDG_DATA_HOME/plataformas/copias"
clic 830 492 1
teclas ctrl s
esperar_que 10 eval '[ "$(bytes nivel.dat 2>/dev/null)" = "$NUEVO" ]' || true # the save's frame
comprobar "Ctrl+S escribe la plataforma y la bandera de un nivel nuevo" igual "$(bytes nivel.dat)" "$NUEVO"
comprobar "el primer guardado no deja copia: no había nada" test ! -e "$COPIAS"
captura editor.png
# The platform's picture covers its corner's pixel; the status line is the dark bar at the bottom.
comprobar "la plataforma se ve donde se hizo clic" test "$(pixel editor.png 840 505)" != "$(pixel editor.png 840 470)"
comprobar "la línea de estado es la barra oscura de abajo" igual "$(pixel editor.png 1595 895)" "20,22,28"

# F5 plays the level in the same window with the game's frame (sky over the whole window, no
# help bar); ESC brings the editor back with the file as it was.
teclas F5
sleep 0.5
captura prueba.png
comprobar "F5 dibuja el juego: cielo donde el editor tiene su barra" igual "$(pixel prueba.png 5 5)" "102,191,255"
teclas Escape
sleep 0.3
captura vuelta.png
comprobar "ESC vuelve al editor" igual "$(pixel vuelta.png 5 5)" "20,22,28"
comprobar "probar no cambia el archivo" igual "$(bytes nivel.dat)" "$NUEVO"
comprobar "ESC al volver de la prueba no cierra el editor" kill -0 "$PID_EDITOR"

# (200, 250) in level units is the pixel (232.8, 230.6).
clic 233 231 1
teclas ctrl s
esperar_que 10 eval '[ "$(bytes nivel.dat 2>/dev/null)" = "$DOS" ]' || true
comprobar "el segundo guardado añade la plataforma" igual "$(bytes nivel.dat)" "$DOS"
copia=$(find "$COPIAS" -name 'nivel.dat.*' 2>/dev/null)
comprobar "y guarda el anterior en las copias del jugador, por su archivo ($copia)" \
  grep -qxE "$COPIAS/nivel_dat-[0-9a-f]{16}/nivel\.dat\.1" <<<"$copia"
comprobar "la copia es el anterior" igual "$(bytes "$copia")" "$NUEVO"
# Beside the level only the par cache of the game F6 starts here, once the solver's verdict came
# before a save (progreso/pares.txt); never a temporary file.
junto="$(ls -A | tr '\n' ' ')"
esperado="nivel.dat "
if [ -d progreso ]; then
  junto+="| $(ls -A progreso | tr '\n' ' ')"
  esperado="nivel.dat progreso | pares.txt "
fi
comprobar "junto al nivel no queda nada más que la caché de pares del juego" igual "$junto" "$esperado"

clic 233 231 3 # right click: delete it again, unsaved
teclas Escape
captura pregunta.png
comprobar "con cambios sin guardar ESC pregunta y no sale" kill -0 "$PID_EDITOR"
teclas s
esperar_fin_de "$PID_EDITOR" 5
comprobar "S sale con estado 0" igual "$FIN" 0
comprobar "salir sin guardar no toca el archivo" igual "$(bytes nivel.dat)" "$DOS"

terminar
