# shellcheck shell=bash
# Shared pieces of the end-to-end tests and of the scripts that run the real game the same way
# (screenshots, memcheck, the benchmark): a virtual display, a private sound server with a
# recorder on its output, the real game started in a scratch folder with its own copy of
# assets/, real key and mouse events, and pixel, output and sound checks.
# Sourcing it only defines functions and constants: nothing starts, no file or folder is made,
# and the caller's options, traps and environment stay as they were until it calls
# iniciar_e2e. Every process started through it is ended by its own process id when the
# script exits. JUEGO (the executable) and ASSETS (the folder) name the game for preparar and
# arrancar; the pixel probe and the level tool come in SONDA and NIVEL (CTest sets both).

# Colours and progress files the scripts share.
ORO="255,203,0"
VERDE="0,228,48"
ROJO="230,41,55"
GRIS="130,130,130"
GRIS_PANEL="80,80,80"
NEGRO="0,0,0"
SOLO_NIVEL_1='\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'

SUMIDERO=e2e                  # the null sink the game plays into
MUESTREO=44100                # the recording: 16-bit stereo at this rate
BYTES_POR_SEGUNDO=$((MUESTREO * 4))
SOX_CRUDO=(-t raw -r "$MUESTREO" -e signed -b 16 -c 2)

# Starts the run: the game and its assets when given, strict options, a scratch folder of its own under ${TMPDIR:-/tmp} (named after
# $1), a private home, runtime and configuration so that nothing of the user's session leaks in
# and nothing is left behind, no sound server started behind the run's back by a client, and
# the clean-up on exit.
iniciar_e2e() { # [$1 = the scratch folder's name, e2e unless given], [$2 JUEGO, $3 ASSETS]
  set -euo pipefail
  if [ $# -ge 3 ]; then JUEGO=$2 ASSETS=$3; fi
  if [ -n "${JUEGO:-}" ]; then JUEGO=$(realpath "$JUEGO"); fi
  if [ -n "${ASSETS:-}" ]; then ASSETS=$(realpath "$ASSETS"); fi
  CARPETA=$(mktemp -d "${TMPDIR:-/tmp}/${1:-e2e}-XXXXXX")
  PROCESOS=() # every process started here, in order
  ARRANQUE=()
  PID_XVFB="" PID_JUEGO="" PID_PULSE="" PID_GRABADORA=""
  trap limpiar EXIT
  mkdir -p "$CARPETA/casa" "$CARPETA/run"
  chmod 700 "$CARPETA/run"
  export HOME="$CARPETA/casa"
  export XDG_RUNTIME_DIR="$CARPETA/run"
  export XDG_CONFIG_HOME="$CARPETA/casa/.config"
  export XDG_CACHE_HOME="$CARPETA/casa/.cache"
  export XDG_DATA_HOME="$CARPETA/casa/.local/share"
  printf 'autospawn = no\n' >"$CARPETA/cliente-pulse.conf"
  export PULSE_CLIENTCONFIG="$CARPETA/cliente-pulse.conf"
  unset PULSE_SERVER PULSE_SINK PULSE_SOURCE PULSE_COOKIE DBUS_SESSION_BUS_ADDRESS
}

# Runs until the condition holds, checking every tenth of a second; fails after the timeout.
esperar_que() { # $1 seconds, then a command
  local limite=$(($(date +%s%N) + ${1%.*} * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$limite" ] || return 1
    sleep 0.1
  done
}

# When a process started, as the kernel counts it: with its id this names the process, so a
# later process that happens to get the same id is never taken for it.
arranque_de() { # $1 = process id; prints nothing once the process is gone
  local estado campos
  estado=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  read -r -a campos <<<"${estado##*) }"
  echo "${campos[19]}"
}
declare -gA ARRANQUE
es_nuestro() { [ -n "${ARRANQUE[$1]:-}" ] && [ "$(arranque_de "$1")" = "${ARRANQUE[$1]}" ]; }
# Started here and still running: not ended, nor ended and waiting to be reaped.
vive() { es_nuestro "$1" && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }

# Keeps a process started here, to be ended with the rest.
seguir() {
  PROCESOS+=("$1")
  ARRANQUE[$1]=$(arranque_de "$1")
}

# Ends one process started here: TERM, then KILL if it is still there after five seconds.
parar() { # $1 = process id
  local pid=$1
  es_nuestro "$pid" || return 0
  kill "$pid" 2>/dev/null || return 0
  esperar_que 5 eval "! es_nuestro $pid" || kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

limpiar() {
  local i
  for ((i = ${#PROCESOS[@]} - 1; i >= 0; i--)); do parar "${PROCESOS[i]}"; done
  chmod -R u+w "$CARPETA" 2>/dev/null || true # a staged install is left read-only
  rm -rf "$CARPETA"
}

# Waits for a process started here to end; sets FIN to its exit status, or "sigue".
esperar_fin_de() { # $1 = process id of a child of this shell, [$2 seconds, 10 unless given]
  FIN=sigue
  if esperar_que "${2:-10}" eval "! kill -0 $1 2>/dev/null"; then
    FIN=0
    wait "$1" || FIN=$?
  fi
}

# Every step that starts a program or writes a file needs iniciar_e2e first: without it there is
# no scratch folder, so files would land in the root folder and programs outlive the script.
exigir_inicio() {
  [ -n "${CARPETA:-}" ] || {
    echo "falta iniciar_e2e antes de ${FUNCNAME[1]}" >&2
    exit 1
  }
}

# Starts Xvfb on a free display of the given size.
abrir_pantalla() { # $1 = WxH
  exigir_inicio
  exec 3<>"$CARPETA/display"
  # -noreset: by default the server resets each time its last client leaves, and a client
  # connecting during that reset (the game, while a probe has just looked for its window) is
  # dropped.
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset >"$CARPETA/xvfb.log" 2>&1 &
  PID_XVFB=$!
  seguir "$PID_XVFB"
  esperar_que 20 test -s "$CARPETA/display" || {
    echo "Xvfb no arrancó" >&2
    return 1
  }
  export DISPLAY=":$(head -n 1 "$CARPETA/display")"
}

# Starts a private PulseAudio server whose default output is a null sink (named $SUMIDERO).
abrir_servidor_sonido() {
  exigir_inicio
  if ! lanzar_pulseaudio; then
    # Seldom, and never on demand, the server has ended at start: its log is printed so that
    # the cause can be read, and it gets one more start.
    medida "PulseAudio terminó al arrancar; se arranca otra vez. Su registro:"
    sed 's/^/#   /' "$CARPETA/pulseaudio.log"
    lanzar_pulseaudio || {
      echo "el servidor de sonido no contesta:" >&2
      cat "$CARPETA/pulseaudio.log" >&2
      return 1
    }
  fi
  pactl set-default-sink "$SUMIDERO"
}

lanzar_pulseaudio() {
  # PulseAudio warns when run as root (CI does) but serves a private socket all the same.
  env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-native-protocol-unix -L "module-null-sink sink_name=$SUMIDERO" \
    >"$CARPETA/pulseaudio.log" 2>&1 &
  PID_PULSE=$!
  seguir "$PID_PULSE"
  esperar_que 20 eval "pactl info >/dev/null 2>&1 || ! vive $PID_PULSE" && vive "$PID_PULSE"
}

# The sound server, and a recording of its sink's monitor from now on into
# $CARPETA/sonido.raw (raw 16-bit stereo).
abrir_sonido() {
  abrir_servidor_sonido
  parec -d "$SUMIDERO.monitor" --raw --format=s16le --rate="$MUESTREO" --channels=2 \
    --latency-msec=20 >"$CARPETA/sonido.raw" 2>"$CARPETA/parec.log" &
  PID_GRABADORA=$!
  seguir "$PID_GRABADORA"
  esperar_que 20 test -s "$CARPETA/sonido.raw" || {
    echo "la grabación no empieza" >&2
    return 1
  }
}

# Prepares a fresh working folder with the game's assets and the given progress file.
preparar() { # $1 = progress bytes as printf escapes, or "ninguno"
  exigir_inicio
  rm -rf "$CARPETA/juego" && mkdir -p "$CARPETA/juego"
  cp -r "$ASSETS" "$CARPETA/juego/assets"
  rm -f "$CARPETA/juego/assets/infoNiveles.dat"
  if [ "$1" != "ninguno" ]; then printf "$1" >"$CARPETA/juego/assets/infoNiveles.dat"; fi
}

# Starts the game in the working folder, with the given arguments. Its output is unbuffered, so
# lines can be waited on as they come; its exit status lands in $CARPETA/estado.
arrancar() {
  exigir_inicio
  rm -f "$CARPETA/estado" "$CARPETA/pid_juego"
  ARGS_JUEGO=("$@") ARRANCADO=si
  (
    cd "$CARPETA/juego"
    stdbuf -o0 -e0 "$JUEGO" "$@" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" &
    echo $! >"$CARPETA/pid_juego.nuevo" && mv "$CARPETA/pid_juego.nuevo" "$CARPETA/pid_juego"
    e=0
    wait $! || e=$?
    echo "$e" >"$CARPETA/estado.nuevo" && mv "$CARPETA/estado.nuevo" "$CARPETA/estado"
  ) &
  seguir $!
  esperar_que 10 test -s "$CARPETA/pid_juego"
  PID_JUEGO=$(cat "$CARPETA/pid_juego")
  seguir "$PID_JUEGO"
}

# Waits (10 s at most) for a window of the given name; prints its id, nothing if none came.
ventana_de() { # $1 = the window's name, a pattern as xdotool takes it
  local v=""
  for _ in $(seq 1 100); do
    v=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$v" ] && break
    sleep 0.1
  done
  echo "$v"
}

# Waits for the game's window and for the end of its start-up (the line with the player's
# start position comes after the last asset is loaded), then for its first frame: the title's
# picture reaches the top-left corner, black until then.
esperar_ventana() {
  if ventana_lista; then return 0; fi
  # Rarely (a few starts in a hundred after a browser test, never on demand) the game's
  # connection to Xvfb was dropped although the server was up. That is the virtual display, not
  # the game, which rightly ends with status 1: when the server answers a client now, say so in
  # the output and start the game once more on the same display.
  if [ -n "${ARRANCADO:-}" ] && [ "$(cat "$CARPETA/estado" 2>/dev/null)" = 1 ] &&
    grep -q "Failed to open display" "$CARPETA/salida.txt" "$CARPETA/errores.txt" &&
    xdpyinfo >/dev/null 2>&1; then
    medida "Xvfb dejó caer la conexión del juego y contesta ahora; el juego arranca otra vez"
    arrancar "${ARGS_JUEGO[@]}"
    if ventana_lista; then return 0; fi
  fi
  echo "la ventana no apareció" >&2
  contar_arranque >&2
  return 1
}

# Waits for the window and the first frame as esperar_ventana says; fails if the game ended. (A
# Windows program ends its lines with CR LF.)
ventana_lista() {
  if esperar_que 60 eval "{ xdotool search --name '^Titulo\$' >/dev/null 2>&1 &&
      grep -q 'x - .*y [[:space:]]*\$' '$CARPETA/salida.txt'; } || test -s '$CARPETA/estado'" &&
    [ ! -s "$CARPETA/estado" ]; then
    if [ -x "${SONDA:-}" ]; then
      esperar_que 30 eval '[ "$(color_en 5 5)" != "$NEGRO" ]' || true
      sleep 0.3 # a few more frames
    else
      sleep 1
    fi
    return 0
  fi
  return 1
}

# What the game said and how it ended, for a start that went wrong.
contar_arranque() {
  echo "estado del juego: $(cat "$CARPETA/estado" 2>/dev/null || echo sigue)"
  echo "--- salida del juego (final)"
  tail -n 20 "$CARPETA/salida.txt" 2>/dev/null || true
  echo "--- errores del juego"
  tail -n 20 "$CARPETA/errores.txt" 2>/dev/null || true
  echo "--- Xvfb ($(vive "${PID_XVFB:-0}" && echo vivo || echo terminado); $(xdpyinfo >/dev/null 2>&1 && echo contesta || echo no contesta) en ${DISPLAY:-})"
  tail -n 5 "$CARPETA/xvfb.log" 2>/dev/null || true
}

# Waits for the game to end and prints its exit status ("sigue" if it is still running).
esperar_fin() { # [$1 = seconds, 20 unless given]
  if esperar_que "${1:-20}" test -s "$CARPETA/estado"; then
    cat "$CARPETA/estado"
  else
    echo "sigue"
  fi
}

# Waits for a line of the game's standard output (or another file of the scratch folder).
esperar_linea() { # $1 = grep pattern, [$2 = file under the scratch folder], [$3 = seconds]
  esperar_que "${3:-20}" grep -q -- "$1" "$CARPETA/${2:-salida.txt}"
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

# The colour of one screen pixel as shown now, "r,g,b", read from the X server.
color_en() { # $1 x, $2 y
  [ -x "${SONDA:-}" ] || abortar "SONDA debe nombrar el programa sonda_pixeles"
  "$SONDA" 0 "$1,$2" | awk '{print $3}'
}

# Waits until a screen pixel shows the given colour.
esperar_color() { # $1 x, $2 y, $3 "r,g,b", [$4 seconds, 20 unless given]
  esperar_que "${4:-20}" eval "[ \"\$(color_en $1 $2)\" = '$3' ]"
}

# A press of the left button, held long enough to be seen by a slow frame.
clic() { # $1 x, $2 y
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

# Presses the left button at one point, moves it held through the others, releases it there.
arrastrar() { # x,y x,y ...
  local p
  xdotool mousemove "${1%,*}" "${1#*,}"
  sleep 0.2
  xdotool mousedown 1
  shift
  for p in "$@"; do
    sleep 0.15
    xdotool mousemove "${p%,*}" "${p#*,}"
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

teclas() { # keys held together for 0.2 s, let go in the reverse order
  local k
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.2
  for k in $(printf '%s\n' "$@" | tac); do xdotool keyup "$k"; done
  sleep 0.5
}

tecla() { # $1 key, $2 seconds held (0.1 or more: a key let go within one frame is never seen)
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.5
}

# Holds a key the game reads on its press until the condition holds, then lets it go: however
# long a frame takes on a loaded machine, the press is seen. Fails when the condition never came.
tecla_hasta() { # $1 key, $2 seconds at most, then the condition (a command)
  local k=$1 s=$2 e=0
  shift 2
  xdotool keydown "$k"
  esperar_que "$s" "$@" || e=$?
  xdotool keyup "$k"
  return "$e"
}

# Holds a key that ends the game (P on the level select) until it has ended; prints its exit
# status, or "sigue" after the given seconds.
tecla_hasta_fin() { # $1 key, [$2 seconds, 20 unless given]
  xdotool keydown "$1"
  esperar_fin "${2:-20}"
  xdotool keyup "$1" 2>/dev/null || true
}

# --- Moving through the game's scenes on a 1920 x 1080 screen, each step waited for --------

# Ends the script at once: what follows cannot be checked.
abortar() {
  echo "FALLO - $1"
  captura fallo.png 2>/dev/null || true
  exit 1
}

oscuro() { awk -F, -v c="$1" 'BEGIN {split(c, v, ","); exit !(v[1] < 60 && v[2] < 60 && v[3] < 60)}'; }

# From the title to play on an open level.
jugar_nivel() { # $1 = level, 1 to 4
  # JUGAR, off the window centre: GLFW drops a motion event that lands where it parked the cursor.
  clic 1000 545
  esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
  clic $((475 + 240 * ($1 - 1))) 555
  esperar_que 20 eval '[ "$(color_en 100 100)" != "$ORO" ]' || abortar "el nivel $1 no empieza"
}

# The pause menu darkens its entries frame after frame (raylib puts the pointer at the centre
# of the screen on pausing, between two entries, so CONTINUAR is not lightened by a hover).
pausar() {
  tecla Escape 0.3
  esperar_que 20 eval 'oscuro "$(color_en 520 230)"' || abortar "ESC no pausa"
}
reanudar() {
  tecla Escape 0.3
  esperar_que 20 eval '! oscuro "$(color_en 520 230)"' || abortar "ESC no reanuda"
}
abrir_volumen() {
  clic 960 510
  esperar_color 700 420 "$GRIS_PANEL" || abortar "VOLUMEN no abre su panel"
}
cerrar_panel() {
  tecla Escape 0.3
  esperar_que 20 eval '[ "$(color_en 700 420)" != "$GRIS_PANEL" ]' || abortar "ESC no cierra el panel"
}
# Drags the "Ambiente" slider to the left end of its track: the music group at volume 0.
musica_a_cero() { arrastrar 1000,480 900,480 800,480 760,480; }

# --- Sound: levels of the recording, full scale 1 -------------------------------------------

# How many bytes the recording holds so far (whole stereo frames).
posicion_sonido() {
  local n
  n=$(stat -c %s "$CARPETA/sonido.raw")
  echo $((n / 4 * 4))
}

# "rms pico" of the recording between two byte positions; extra sox effects may follow
# (for instance "highpass 4000" to weigh only the high notes and the cymbals).
medir_sonido() { # $1 from, $2 to, [effects...]
  local desde=$1 hasta=$2
  shift 2
  dd if="$CARPETA/sonido.raw" iflag=skip_bytes,count_bytes skip="$desde" count=$((hasta - desde)) \
    status=none | sox "${SOX_CRUDO[@]}" - -n remix - "$@" stat 2>&1 |
    awk '/^RMS +amplitude/ {r = $3} /^Maximum amplitude/ {p = $3} END {printf "%.4f %.4f\n", r, p}'
}

# Listens to the next stretch of what the game plays and prints its "rms pico".
escuchar() { # $1 seconds, [effects...]
  local desde hasta
  desde=$(posicion_sonido)
  hasta=$((desde + $(awk -v s="$1" 'BEGIN {printf "%d", s * 44100}') * 4))
  shift
  esperar_que 30 eval "[ \$(posicion_sonido) -ge $hasta ]" || {
    echo "la grabación se detuvo" >&2
    return 1
  }
  medir_sonido "$desde" "$hasta" "$@"
}

# Waits until a tenth of a second of sound is louder (or, with "bajo", quieter) than the given
# RMS; prints the last level heard, and fails after the timeout.
esperar_sonido() { # $1 "sobre" or "bajo", $2 RMS, [$3 seconds, 20 unless given]
  local limite=$(($(date +%s) + ${3:-20})) nivel
  while [ "$(date +%s)" -le "$limite" ]; do
    nivel=$(escuchar 0.1)
    if awk -v r="${nivel% *}" -v u="$2" -v m="$1" 'BEGIN {exit !(m == "sobre" ? r > u : r < u)}'; then
      echo "${nivel% *}"
      return 0
    fi
  done
  echo "${nivel% *}"
  return 1
}

rms() { echo "${1%% *}"; } # of an "rms pico ..." line

# Runs a command (a key, a click) and prints "rms pico" of what the game played from just
# before it until a second after it returned.
oir_durante() { # command...
  local desde hasta
  desde=$(posicion_sonido)
  "$@" >/dev/null
  hasta=$(($(posicion_sonido) + BYTES_POR_SEGUNDO))
  esperar_que 30 eval "[ \$(posicion_sonido) -ge $hasta ]" || return 1
  medir_sonido "$desde" "$hasta"
}

# Listens to the next stretch and prints "rms brillo", brillo being the share of the RMS
# above 3 kHz: about 0.1 for the play and title music (cymbals, a bright lead), under 0.04
# for the calm pause music.
timbre() { # $1 seconds
  local desde hasta r a
  desde=$(posicion_sonido)
  escuchar "$1" >/dev/null
  hasta=$((desde + $(awk -v s="$1" 'BEGIN {printf "%d", s * 44100}') * 4))
  r=$(rms "$(medir_sonido "$desde" "$hasta")")
  a=$(rms "$(medir_sonido "$desde" "$hasta" sinc 3000)")
  awk -v r="$r" -v a="$a" 'BEGIN {printf "%.4f %.3f\n", r, (r > 0 ? a / r : 0)}'
}

# Waits until half a second of sound is bright (above the given share) or dull (below it).
esperar_timbre() { # $1 "sobre" or "bajo", $2 share, [$3 seconds, 20 unless given]
  local limite=$(($(date +%s) + ${3:-20})) t
  while [ "$(date +%s)" -le "$limite" ]; do
    t=$(timbre 0.5)
    if awk -v b="${t#* }" -v u="$2" -v m="$1" 'BEGIN {exit !(b > 0.01 && (m == "sobre" ? b > u : b < u))}'; then
      return 0
    fi
  done
  return 1
}

# The game opened the sound server's device (raylib's log, on its standard output).
comprobar_dispositivo() {
  comprobar "el juego abre el dispositivo de sonido del servidor" \
    grep -q "AUDIO: Device initialized successfully" "$CARPETA/salida.txt"
  comprobar "a través de PulseAudio" grep -q "Backend: *miniaudio | PulseAudio" "$CARPETA/salida.txt"
}

# The usual start: a display of the given size, a sound server, a fresh game folder with the given
# progress, the game up on its title and its sound device checked.
jugar_con_sonido() { # $1 = WxH, $2 = progress bytes as for preparar
  abrir_pantalla "$1"
  abrir_sonido
  preparar "$2"
  arrancar
  esperar_ventana
  comprobar_dispositivo
}

# A figure for the record, printed with the test's output.
medida() { echo "# medida: $*"; }

# --- Checks ----------------------------------------------------------------------------------

source "$(dirname "${BASH_SOURCE[0]}")/../apoyo/comprobaciones.sh"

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
