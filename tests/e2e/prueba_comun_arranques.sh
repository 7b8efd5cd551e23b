#!/usr/bin/env bash
# The e2e library's second start, on stand-ins for every program: a game dropped by the virtual
# display while the display still answers is started once more, a sound server that ended at
# start gets one more start, and every other failure still fails, with what the game said.
# Needs no display or sound server: it never starts a real one.
set -uo pipefail
AQUI=$(cd "$(dirname "$0")" && pwd)
source "$AQUI/../apoyo/comprobaciones.sh"

PRUEBA=$(mktemp -d /tmp/comun-arranques-XXXXXX)
export PRUEBA
trap 'rm -rf "$PRUEBA"' EXIT
mkdir -p "$PRUEBA/bin" "$PRUEBA/assets"

# Each stand-in counts its calls in $PRUEBA/veces.<name> and behaves as $PRUEBA/modo.<name>
# says for that call: "falla" (or "falla1" for the first call only), anything else works.
puesto() { # $1 name, $2 body run with $n = this call's number and $modo
  cat >"$PRUEBA/bin/$1" <<FIN
#!/usr/bin/env bash
n=\$((\$(cat "$PRUEBA/veces.$1" 2>/dev/null || echo 0) + 1))
echo "\$n" >"$PRUEBA/veces.$1"
modo=\$(cat "$PRUEBA/modo.$1" 2>/dev/null || true)
falla() { [ "\$modo" = falla ] || { [ "\$modo" = falla1 ] && [ "\$n" = 1 ]; }; }
$2
FIN
  chmod +x "$PRUEBA/bin/$1"
}
puesto Xvfb 'echo 99 >&3; exec sleep 30'
puesto xdpyinfo 'falla && exit 1; exit 0'
puesto xdotool '[ -e "$PRUEBA/ventana" ] && echo 4242; exit 0'
puesto pulseaudio 'if falla; then echo "E: se acabó al arrancar ($n)"; exit 3; fi
touch "$PRUEBA/pulse.$n"; exec sleep 30'
puesto pactl '[ "$1" != info ] || ls "$PRUEBA"/pulse.* >/dev/null 2>&1'
# The game: "pantalla" fails as GLFW does when the display drops it, "otro" with another error.
puesto juego 'if falla; then echo "WARNING: GLFW: Error: 65550 Description: X11: Failed to open display :99"
  echo "no se pudo abrir la ventana" >&2; exit 1; fi
if [ "$modo" = otro ]; then echo "no se pudo leer assets/fondo.png" >&2; exit 1; fi
touch "$PRUEBA/ventana"; echo "x - 0 y "; exec sleep 30'

# One start through the library; prints what it printed and how many times each program ran.
arranque() { # $1 the step: "ventana" (display, game, window) or "sonido" (the sound server)
  rm -f "$PRUEBA"/veces.* "$PRUEBA/ventana" "$PRUEBA"/pulse.*
  PATH="$PRUEBA/bin:$PATH" TMPDIR="$PRUEBA" bash -c '
    source "'"$AQUI"'/comun.sh"
    iniciar_e2e arranques "$PRUEBA/bin/juego" "$PRUEBA/assets"
    paso() {
      if [ "$1" = ventana ]; then
        abrir_pantalla 320x200 && preparar ninguno && arrancar && esperar_ventana
      else
        abrir_servidor_sonido
      fi
    }
    if paso "$1"; then echo "resultado 0"; else echo "resultado $?"; fi
  ' _ "$1" 2>&1
  echo "juego $(cat "$PRUEBA/veces.juego" 2>/dev/null || echo 0)"
  echo "pulseaudio $(cat "$PRUEBA/veces.pulseaudio" 2>/dev/null || echo 0)"
}

modos() { # name=mode ...
  rm -f "$PRUEBA"/modo.*
  local m
  for m in "$@"; do echo "${m#*=}" >"$PRUEBA/modo.${m%%=*}"; done
}

# case | modes | step | lines the output must hold (separated by ;) | lines it must not hold
while IFS='|' read -r caso modos_caso paso hay no_hay; do
  [ -n "$caso" ] || continue
  # shellcheck disable=SC2086
  modos $modos_caso
  salida=$(arranque "$paso")
  echo "$salida" | sed "s/^/    $caso: /"
  IFS=';' read -r -a lineas <<<"$hay"
  for l in "${lineas[@]}"; do comprobar "$caso: «$l»" contiene "$salida" "$l"; done
  if [ -n "$no_hay" ]; then comprobar "$caso: sin «$no_hay»" no_contiene "$salida" "$no_hay"; fi
done <<'CASOS'
todo bien|juego=bien|ventana|resultado 0;juego 1|arranca otra vez
la pantalla deja caer al juego una vez|juego=falla1|ventana|resultado 0;juego 2;Xvfb dejó caer la conexión del juego y contesta ahora|la ventana no apareció
y la pantalla no contesta|juego=falla1 xdpyinfo=falla|ventana|resultado 1;juego 1;la ventana no apareció;estado del juego: 1;no se pudo abrir la ventana;Xvfb (vivo; no contesta en :99)|arranca otra vez
y el juego falla también la segunda vez|juego=falla|ventana|resultado 1;juego 2;la ventana no apareció;Failed to open display|
otro error del juego no se repite|juego=otro|ventana|resultado 1;juego 1;la ventana no apareció;no se pudo leer assets/fondo.png|arranca otra vez
el servidor de sonido arranca bien|pulseaudio=bien|sonido|resultado 0;pulseaudio 1|se arranca otra vez
el servidor de sonido se acaba al arrancar una vez|pulseaudio=falla1|sonido|resultado 0;pulseaudio 2;PulseAudio terminó al arrancar; se arranca otra vez;E: se acabó al arrancar (1)|el servidor de sonido no contesta
y las dos veces|pulseaudio=falla|sonido|resultado 1;pulseaudio 2;el servidor de sonido no contesta;E: se acabó al arrancar (2)|
CASOS
terminar
