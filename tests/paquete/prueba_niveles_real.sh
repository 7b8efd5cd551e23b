#!/usr/bin/env bash
# The installed game and editor as a player, on a virtual 1920 x 1080 display: the editor makes
# and names a two-level pack with scripted clicks and keys, F6 plays it in the game (its name on
# the level select), level 1 is finished and the
# game is killed by its pid; the next start has level 2 of the pack open and the shipped progress
# byte for byte as it was. A level file of the player's own in the player's folder survives the
# launcher. The window manager's close request (WM_DELETE_WINDOW), SIGTERM and SIGHUP each end the
# game with status 0, the progress saved.
# Usage: prueba_niveles_real.sh BUILD_TREE CERRAR_VENTANA
COMPILACION=$1
CERRAR=$(realpath "$2")
source "$(dirname "$0")/../e2e/comun.sh"
source "$(dirname "$0")/comun.sh"
iniciar_e2e paquete-niveles
abrir_a_jugadores
PID_EDITOR=""
EDITOR_PID=""
JUEGO_PID=""

instalar_en "$CARPETA/destino" /usr
U="$CARPETA/destino/usr"
DATOS="$U/share/games/plataformas/assets"
chmod -R a-w "$CARPETA/destino"
CASA="$CARPETA/jugador"
casa_de_jugador "$CASA"
PROPIA="$CASA/.local/share/plataformas"
PAQUETE="$CASA/mi paquete" # a space in the path, as players' folders have
bytes() { od -An -v -tx1 "$1" | tr -d ' \n'; }

abrir_pantalla 1920x1080

clic() { # $1 x, $2 y of the screen
  # A move there from close by: a window that opened under a still pointer has seen no motion.
  xdotool mousemove "$(($1 + 7))" "$(($2 + 7))"
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.4
}
# The installed game on the pack, as the player: PID_JUEGO is the launcher, JUEGO_PID the
# game's own process under it, JUEGO_V its window (empty if none came).
arrancar_paquete() {
  como_jugador "$CASA" DISPLAY="$DISPLAY" "$U/bin/plataformas" "$PAQUETE" >"$CARPETA/juego.txt" 2>&1 &
  PID_JUEGO=$!
  seguir "$PID_JUEGO"
  JUEGO_V=$(ventana_de '^Titulo$')
  JUEGO_PID=$(pgrep -P "$PID_JUEGO" | head -n 1 || true)
  if [ -n "$JUEGO_PID" ]; then seguir "$JUEGO_PID"; fi
}
esperar_titulo() { # the SALIR box, drawn black once every asset has loaded
  esperar_color 790 830 "$NEGRO" 30 || true
  sleep 0.5
}

# A level file of the player's own where the launcher puts its links.
como_jugador "$CASA" mkdir -p "$PROPIA/assets"
printf '\x00\x00\x00\x00\x00\x00\x7a\x44\x00\x00\x61\x44' >"$CARPETA/mio.dat"
como_jugador "$CASA" cp "$CARPETA/mio.dat" "$PROPIA/assets/archivonivel3.dat"

# The editor on a new pack folder: level 1 gets its flag 300 units from the start (Shift+click;
# the page is scaled by 806/1080 from (83.6, 44) of the window, so (307, 716) in it is the level
# point (300, 900)), Ctrl+S, Ctrl+N adds level 2, a platform on it (level (1000, 600)), Ctrl+S,
# and F2 names the pack.
como_jugador "$CASA" mkdir "$PAQUETE"
como_jugador "$CASA" DISPLAY="$DISPLAY" "$U/bin/plataformas-editor" "$PAQUETE" \
  >"$CARPETA/editor.txt" 2>&1 &
PID_EDITOR=$!
seguir "$PID_EDITOR"
EDITOR_V=$(ventana_de '^Editor de niveles$')
comprobar "se abre el editor" test -n "$EDITOR_V"
[ -n "$EDITOR_V" ] || { cat "$CARPETA/editor.txt"; terminar; }
sleep 1
comprobar "el paquete nuevo nace con su primer nivel" test -f "$PAQUETE/archivonivel0.dat"
read -r EX EY < <(xdotool getwindowgeometry "$EDITOR_V" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
xdotool keydown shift
clic $((EX + 307)) $((EY + 716))
xdotool keyup shift
teclas ctrl s
teclas ctrl n
clic $((EX + 830)) $((EY + 492))
teclas ctrl s
tecla F2 0.2
xdotool type --delay 60 "Mi paquete"
sleep 0.3
tecla Return 0.2
comprobar "F2 nombra el paquete en su nombre.txt" igual "$(cat "$PAQUETE/nombre.txt")" "Mi paquete"
comprobar "nivel 1: sin plataformas, la bandera en (300, 900)" igual \
  "$(bytes "$PAQUETE/archivonivel0.dat")" "000000000000964300006144"
comprobar "nivel 2: una plataforma en (1000, 600)" igual \
  "$(bytes "$PAQUETE/archivonivel1.dat")" "0100000000007a44000016440000344500006144"

# F6: the game plays the pack as its own process, the editor waiting. Level 1 is finished by
# walking into its flag; the level select shows level 2 open; then the game is killed outright.
xdotool mousemove $((EX + 800)) $((EY + 450))
teclas F6
JUEGO_V=$(ventana_de '^Titulo$')
comprobar "F6 abre el juego" test -n "$JUEGO_V"
[ -n "$JUEGO_V" ] || { cat "$CARPETA/editor.txt"; terminar; }
# The player's commands run under a subshell of this script: the editor is its child, and the
# game the editor's.
EDITOR_PID=$(pgrep -P "$PID_EDITOR" | head -n 1 || true)
PID_JUEGO=$(pgrep -P "${EDITOR_PID:-0}" | head -n 1 || true)
for pid in "$EDITOR_PID" "$PID_JUEGO"; do if [ -n "$pid" ]; then seguir "$pid"; fi; done
comprobar "el juego es un proceso hijo del editor" test -n "$PID_JUEGO"
esperar_titulo
clic 960 540
comprobar "JUGAR abre la selección" esperar_color 100 100 "$ORO" 10
comprobar "la casilla 1 del paquete está abierta" igual "$(color_en 475 555)" "$VERDE"
# The pack's name, written over the squares on the gold of the level select: what is not gold.
captura seleccion.png
nombre=$((1120 * 90 - $(contar_color seleccion.png 1120x90+400+330 "$ORO")))
medida "nombre del paquete en la selección: $nombre píxeles que no son oro"
comprobar "la selección muestra el nombre puesto en el editor" test "$nombre" -gt 500
comprobar "la casilla 2, cerrada al empezar" igual "$(color_en 715 555)" "$ROJO"
comprobar "la casilla 3, sin nivel, cerrada" igual "$(color_en 955 555)" "$ROJO"
clic 475 555
esperar_que 20 eval '[ "$(color_en 100 100)" != "$ORO" ]' || abortar "el nivel 1 del paquete no empieza"
# The keyboard goes to the game: the editor's window had the focus when the game opened.
xdotool windowfocus "$JUEGO_V" 2>/dev/null || true
sleep 0.2
xdotool keydown d
llegada=$(esperar_color 100 100 "$ORO" 20 && echo si || echo no)
xdotool keyup d
comprobar "el nivel 1 del paquete se termina en su bandera" igual "$llegada" si
comprobar "y abre el nivel 2" igual "$(color_en 715 555)" "$VERDE"
kill -KILL "$PID_JUEGO"
for _ in $(seq 1 50); do kill -0 "$PID_JUEGO" 2>/dev/null || break; sleep 0.1; done
PID_JUEGO=""
comprobar "el editor vuelve cuando el juego termina" kill -0 "$EDITOR_PID"
sleep 0.5
xdotool windowfocus "$EDITOR_V" 2>/dev/null || true
teclas Escape # nothing unsaved: the editor ends
esperar_fin_de "$PID_EDITOR"
comprobar "el editor sale con estado 0" igual "$FIN" 0
PID_EDITOR=""
EDITOR_PID=""

comprobar "en el paquete solo está lo que hizo su autor" igual \
  "$(cd "$PAQUETE" && ls -A | tr '\n' ' ')" "archivonivel0.dat archivonivel1.dat nombre.txt "
comprobar "las copias de lo sustituido, en la carpeta de datos del jugador" igual \
  "$(cd "$PROPIA/copias" && find . -type f | sed 's|^\./[^/]*/||' | sort | tr '\n' ' ')" \
  "archivonivel0.dat.1 archivonivel1.dat.1 "
comprobar "el progreso del paquete va aparte, ya guardado" igual \
  "$(bytes "$PROPIA"/progreso/*.dat)" "0100000001000000ffffffffffffffff"
comprobar "el progreso de los niveles instalados no cambia" cmp "$DATOS/infoNiveles.dat" \
  "$PROPIA/assets/infoNiveles.dat"
comprobar "el nivel propio del jugador sobrevive al lanzador" cmp "$CARPETA/mio.dat" \
  "$PROPIA/assets/archivonivel3.dat"
comprobar "y el lanzador lo dijo" grep -qF "se usa tu propio $PROPIA/assets/archivonivel3.dat" \
  "$CARPETA/editor.txt"

# The next start of the pack: level 2 open. Then the window manager's close request.
arrancar_paquete
comprobar "el paquete se vuelve a abrir" test -n "$JUEGO_V"
[ -n "$JUEGO_V" ] || { cat "$CARPETA/juego.txt"; terminar; }
esperar_titulo
clic 960 540
comprobar "JUGAR abre la selección otra vez" esperar_color 100 100 "$ORO" 10
comprobar "el nivel 2 del paquete sigue abierto" igual "$(color_en 715 555)" "$VERDE"
progreso=$(echo "$PROPIA"/progreso/*.dat)
nodo=$(stat -c %i "$progreso")
"$CERRAR" "$JUEGO_V"
esperar_fin_de "$PID_JUEGO"
PID_JUEGO=""
JUEGO_PID=""
comprobar "la petición de cierre termina el juego con estado 0" igual "$FIN" 0
comprobar "y guarda el progreso (un archivo nuevo en su sitio)" test "$(stat -c %i "$progreso")" != "$nodo"
comprobar "con el nivel 2 abierto" igual "$(bytes "$progreso")" "0100000001000000ffffffffffffffff"
comprobar "sin archivos a medias" igual "$(find "$PROPIA" -name '*.tmp')" ""

# A logout's signals, sent to the game's own process (its threads running), end it the same way.
for senal in TERM HUP; do
  arrancar_paquete
  comprobar "SIG$senal: el juego arranca" test -n "$JUEGO_V" -a -n "$JUEGO_PID"
  esperar_titulo
  nodo=$(stat -c %i "$progreso")
  kill -"$senal" "$JUEGO_PID"
  esperar_fin_de "$PID_JUEGO"
  PID_JUEGO=""
  JUEGO_PID=""
  comprobar "SIG$senal termina el juego con estado 0" igual "$FIN" 0
  comprobar "SIG$senal guarda el progreso" test "$(stat -c %i "$progreso")" != "$nodo"
  comprobar "SIG$senal: el progreso sigue con el nivel 2 abierto" igual "$(bytes "$progreso")" \
    "0100000001000000ffffffffffffffff"
done

terminar
