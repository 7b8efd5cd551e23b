#!/usr/bin/env bash
# The real editor on Xvfb publishing its open pack with F7 against the real exchange server:
# refused while a level has not been finished in the test play (F5) and saying which, then, both
# levels finished, the author's name typed the first time, the pack published with those runs,
# its page listing both levels, the token kept for the player and the server remembered.
# Usage: prueba_editor_intercambio.sh EDITOR ASSETS NIVEL SERVIDOR
source "$(dirname "$0")/../e2e/comun.sh"
source "$(dirname "$0")/servidor.sh"
EDITOR=$(realpath "$1") ASSETS_EDITOR=$(realpath "$2") NIVEL=$3 SERVIDOR=$4
iniciar_e2e intercambio-editor
BARRA="20,22,28" # the editor's bars; the test play covers them

abrir_pantalla 1920x1080
abrir_servidor "$CARPETA/datos"
PAQUETE="$CARPETA/dos cortos"
mkdir -p "$PAQUETE" "$CARPETA/trabajo"
for k in 0 1; do
  printf 'bandera %d 900\n' $((300 + 100 * k)) >"$CARPETA/nivel$k.txt"
  "$NIVEL" compilar "$CARPETA/nivel$k.txt" "$PAQUETE/archivonivel$k.dat" >/dev/null
done
echo "Dos cortos" >"$PAQUETE/nombre.txt"

cd "$CARPETA/trabajo"
"$EDITOR" --recursos "$ASSETS_EDITOR" --servidor "127.0.0.1:$PUERTO" "$PAQUETE" \
  >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
PID_EDITOR=$!
seguir "$PID_EDITOR"
VENTANA=$(ventana_de '^Editor de niveles$')
[ -n "$VENTANA" ] || abortar "no se abre el editor: $(cat "$CARPETA/errores.txt")"
sleep 1 # the window is placed once it is shown
read -r VX VY < <(xdotool getwindowgeometry "$VENTANA" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p')
X=$((VX + 1600 - 3)) Y=$((VY + 10)) # on the help bar, past its text
esperar_color "$X" "$Y" "$BARRA" 20 || abortar "el editor no dibuja sus barras ($(xdotool getwindowgeometry "$VENTANA" | tr '\n' ' ') $(color_en "$X" "$Y"))"
dicho() { esperar_linea "$1" salida.txt 20; }
# F5, D held until the flag hands the editor back.
probar_nivel() {
  tecla F5 0.2
  esperar_que 20 eval '[ "$(color_en "$X" "$Y")" != "$BARRA" ]' || abortar "F5 no empieza la prueba"
  xdotool keydown d
  esperar_color "$X" "$Y" "$BARRA" 20 || abortar "la prueba no llega a la bandera"
  xdotool keyup d
}

tecla F7 0.2
comprobar "F7 sin probar los niveles dice cuál falta" dicho \
  "El nivel 1 no se ha terminado en la prueba (F5) desde su último cambio"
probar_nivel
tecla F7 0.2
comprobar "terminado el primero, dice el segundo" dicho \
  "El nivel 2 no se ha terminado en la prueba (F5) desde su último cambio"
comprobar "y nada se publica mientras" igual "$(curl -sf "http://127.0.0.1:$PUERTO/api/v1/paquetes" | grep -o '"total":[0-9]*')" '"total":0'
teclas ctrl Next # the second level
probar_nivel
tecla F7 0.2
comprobar "la primera vez en el servidor pide el nombre" dicho "Elige tu nombre en 127.0.0.1:$PUERTO"
xdotool type --delay 80 "Autora"
tecla Return 0.2
comprobar "F7 publica el paquete y dice su página" dicho \
  "Publicado en 127.0.0.1:$PUERTO: http://127.0.0.1:$PUERTO/paquetes/"
PAGINA=$(sed -n 's/^Publicado en [^ ]*: //p' "$CARPETA/salida.txt")
comprobar "la página del paquete lista sus dos niveles" \
  igual "$(curl -sf "$PAGINA" | grep -o "/niveles/[0-9a-f]\{64\}" | sort -u | wc -l)" 2
comprobar "con el nombre del paquete" contiene "$(curl -sf "$PAGINA")" "Dos cortos"
comprobar "y su autora" contiene "$(curl -sf "${PAGINA/\/paquetes\//\/api\/v1\/paquetes\/}")" '"autor":"Autora"'
TOKEN="$XDG_CONFIG_HOME/plataformas/intercambio/127.0.0.1_$PUERTO.txt"
comprobar "el token queda para el jugador solo" igual "$(stat -c %a "$TOKEN" 2>/dev/null)" 600
comprobar "y el servidor se recuerda" igual "$(cat "$XDG_CONFIG_HOME/plataformas/intercambio/servidor.txt")" "127.0.0.1:$PUERTO"
tecla F7 0.2
comprobar "otra vez, sin pedir nombre: ya estaba publicado" dicho "Ya estaba publicado en 127.0.0.1:$PUERTO"
tecla Escape 0.2
esperar_fin_de "$PID_EDITOR" 20
comprobar "ESC sin cambios cierra el editor con 0" igual "$FIN" 0
terminar
