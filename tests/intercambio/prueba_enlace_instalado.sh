#!/usr/bin/env bash
# A click on a pack's link in a staged install, as a normal user's desktop runs it: the desktop
# entry's Exec line with the link for %u starts the installed launcher, whose game downloads the
# pack from the real server into the player's own folder and plays it; SALIR ends it with 0.
# Usage: prueba_enlace_instalado.sh BUILD_TREE NIVEL SERVIDOR
COMPILACION=$1 NIVEL=$2 SERVIDOR=$3
source "$(dirname "$0")/../e2e/comun.sh"
source "$(dirname "$0")/../paquete/comun.sh"
source "$(dirname "$0")/servidor.sh"
iniciar_e2e intercambio-instalado
abrir_a_jugadores

instalar_en "$CARPETA/destino" /usr
U="$CARPETA/destino/usr"
chmod -R a-w "$CARPETA/destino"
CASA="$CARPETA/jugador"
casa_de_jugador "$CASA"

abrir_servidor "$CARPETA/datos"
mkdir -p "$CARPETA/paquete"
cp "$(dirname "$0")/../../assets/archivonivel0.dat" "$CARPETA/paquete/"
echo "Uno del juego" >"$CARPETA/paquete/nombre.txt"
ENLACE=$("$NIVEL" nombre "127.0.0.1:$PUERTO" Autora >/dev/null &&
  "$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" --ruta-del-resolutor | sed -n 's/^enlace: //p')
[ -n "$ENLACE" ] || abortar "nivel publicar no da el enlace"

# What a desktop does with the link: the handler's Exec line, %u made the link, its program
# found where the package put it.
ENTRADA="$U/share/applications/org.example.plataformas.desktop"
comprobar "la entrada de escritorio abre los enlaces plataformas://" \
  grep -qxF "MimeType=x-scheme-handler/plataformas;" "$ENTRADA"
read -r -a ORDEN <<<"$(sed -n 's/^Exec=//p' "$ENTRADA")"
for i in "${!ORDEN[@]}"; do
  [ "${ORDEN[i]}" = "%u" ] && ORDEN[i]=$ENLACE
done
ORDEN[0]="$U/bin/${ORDEN[0]}"
medida "orden del escritorio: ${ORDEN[*]}"

abrir_pantalla 1920x1080
(cd "$CASA" && como_jugador "$CASA" DISPLAY="$DISPLAY" "${ORDEN[@]}") \
  >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
PID_JUEGO=$!
seguir "$PID_JUEGO"
[ -n "$(ventana_de '^Titulo$')" ] || abortar "el lanzador no abre la ventana: $(cat "$CARPETA/errores.txt")"
BAJADO="$CASA/.local/share/plataformas/intercambio/127.0.0.1_$PUERTO/${ENLACE##*/}"
comprobar "el paquete se descarga en la carpeta del jugador" esperar_que 30 test -s "$BAJADO/origen.txt"
comprobar "byte a byte" cmp "$CARPETA/paquete/archivonivel0.dat" "$BAJADO/archivonivel0.dat"
comprobar "y es del jugador" igual "$(stat -c %u "$BAJADO/archivonivel0.dat")" "$JUGADOR_UID"
verdes=0
for _ in $(seq 1 60); do
  captura titulo.png
  verdes=$(contar_color titulo.png 700x500+610+380 "$VERDE")
  [ "$verdes" -ge 500 ] && break
  sleep 0.5
done
comprobar "y el juego muestra su portada ($verdes píxeles verdes)" test "$verdes" -ge 500
clic 1000 545 # JUGAR
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
comprobar "el paquete de un nivel: su nivel 1 abierto" igual "$(color_en 475 555)" "$VERDE"
comprobar "y el 2, que no tiene, cerrado" igual "$(color_en 715 555)" "$ROJO"
xdotool keydown p
esperar_fin_de "$PID_JUEGO" 20
xdotool keyup p
comprobar "P termina con estado 0" igual "$FIN" 0
terminar
