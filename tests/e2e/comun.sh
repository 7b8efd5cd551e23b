# Shared pieces of the end-to-end tests: a virtual display, the real game started in a
# scratch folder with its own copy of assets/, real key and mouse events, and pixel checks.
# Sourced by the test scripts; JUEGO (the executable) and ASSETS (the folder) must be set.

set -euo pipefail
JUEGO=$(realpath "$JUEGO")
ASSETS=$(realpath "$ASSETS")

fallos=0
CARPETA=$(mktemp -d /tmp/e2e-XXXXXX)
PID_XVFB=""
PID_JUEGO=""

limpiar() {
  pkill -f "^$JUEGO" 2>/dev/null || true
  [ -n "$PID_JUEGO" ] && kill "$PID_JUEGO" 2>/dev/null || true
  [ -n "$PID_XVFB" ] && kill "$PID_XVFB" 2>/dev/null || true
  rm -rf "$CARPETA"
}
trap limpiar EXIT

# Starts Xvfb on a free display of the given size.
abrir_pantalla() { # $1 = WxH
  exec 3<> "$CARPETA/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$CARPETA/xvfb.log" 2>&1 &
  PID_XVFB=$!
  for _ in $(seq 1 50); do
    [ -s "$CARPETA/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$CARPETA/display")"
}

# Prepares a fresh working folder with the game's assets and the given progress file.
preparar() { # $1 = progress bytes as printf escapes, or "ninguno"
  rm -rf "$CARPETA/juego" && mkdir -p "$CARPETA/juego"
  cp -r "$ASSETS" "$CARPETA/juego/assets"
  rm -f "$CARPETA/juego/assets/infoNiveles.dat"
  if [ "$1" != "ninguno" ]; then printf "$1" >"$CARPETA/juego/assets/infoNiveles.dat"; fi
}

arrancar() {
  rm -f "$CARPETA/estado"
  (
    cd "$CARPETA/juego"
    e=0
    "$JUEGO" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || e=$?
    echo "$e" >"$CARPETA/estado"
  ) &
  PID_JUEGO=$!
}

esperar_ventana() {
  for _ in $(seq 1 100); do
    if xdotool search --name '^Titulo$' >/dev/null 2>&1; then
      sleep 1 # a few frames drawn
      return 0
    fi
    sleep 0.1
  done
  echo "la ventana no apareció" >&2
  return 1
}

# Waits for the game to end and prints its exit status ("sigue" if it is still running).
esperar_fin() {
  for _ in $(seq 1 100); do
    if [ -s "$CARPETA/estado" ]; then
      cat "$CARPETA/estado"
      return 0
    fi
    sleep 0.1
  done
  echo "sigue"
}

captura() { # $1 = file name under the scratch folder
  import -window root "$CARPETA/$1"
  if [ -n "${CAPTURAS:-}" ]; then mkdir -p "$CAPTURAS" && cp "$CARPETA/$1" "$CAPTURAS/"; fi
}

# The colour of one pixel, as "r,g,b".
pixel() { # $1 = image, $2 = x, $3 = y
  convert "$CARPETA/$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# How many pixels of a region have exactly the given colour.
contar_color() { # $1 = image, $2 = WxH+X+Y, $3 = "r,g,b"
  convert "$CARPETA/$1" -crop "$2" +repage -fill black +opaque "rgb($3)" -fill white -opaque "rgb($3)" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

clic() { # $1 x, $2 y
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

tecla() { # $1 key, $2 seconds held
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.5
}

comprobar() { # $1 description, then a command that must succeed
  local que=$1
  shift
  if "$@"; then
    echo "ok - $que"
  else
    echo "FALLO - $que"
    fallos=$((fallos + 1))
  fi
}

igual() { [ "$1" = "$2" ] || { echo "    esperado '$2', obtenido '$1'"; return 1; }; }
al_menos() { [ "$1" -ge "$2" ] || { echo "    esperado al menos $2, obtenido $1"; return 1; }; }

terminar() {
  if [ "$fallos" -eq 0 ]; then
    echo "todo bien"
    exit 0
  fi
  echo "$fallos comprobaciones fallaron"
  exit 1
}

# The game's window as "X,Y WxH mode borders": mode is "completa" for full screen (GLFW makes
# the window override-redirect when there is no window manager) or "ventana"; borders is
# "sin-bordes" or "con-bordes", from the Motif hints GLFW sets.
estado_ventana() {
  local id geometria
  id=$(xdotool search --name '^Titulo$' | head -n 1)
  [ -n "$id" ] || { echo "sin ventana"; return 0; }
  geometria=$(xdotool getwindowgeometry --shell "$id")
  local x y ancho alto
  x=$(sed -n 's/^X=//p' <<<"$geometria")
  y=$(sed -n 's/^Y=//p' <<<"$geometria")
  ancho=$(sed -n 's/^WIDTH=//p' <<<"$geometria")
  alto=$(sed -n 's/^HEIGHT=//p' <<<"$geometria")
  local modo=ventana bordes=con-bordes
  xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && modo=completa
  # _MOTIF_WM_HINTS = flags, functions, decorations, ...: decorations 0 means none.
  xprop -id "$id" _MOTIF_WM_HINTS | grep -Eq '= 0x[0-9a-f]+, 0x[0-9a-f]+, 0x0\b' && bordes=sin-bordes
  echo "$x,$y ${ancho}x${alto} $modo $bordes"
}

# Waits (5 s at most) for the window to reach the given state; prints the last one seen.
esperar_estado_ventana() { # $1 = expected state, as estado_ventana prints it
  local visto
  for _ in $(seq 1 50); do
    visto=$(estado_ventana)
    [ "$visto" = "$1" ] && break
    sleep 0.1
  done
  echo "$visto"
}
