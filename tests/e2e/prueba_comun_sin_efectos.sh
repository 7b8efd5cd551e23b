#!/usr/bin/env bash
# Sourcing tests/e2e/comun.sh does nothing: no program runs (each one it could start is replaced by
# a stand-in that writes its call down), no file or folder appears, and the shell's options,
# traps, exported environment and working folder stay as they were. Then iniciar_e2e and
# abrir_pantalla, called, change exactly those things: the checks can see a change.
# Needs no display: it never starts a real one.
set -uo pipefail
AQUI=$(cd "$(dirname "$0")" && pwd)
source "$AQUI/../apoyo/comprobaciones.sh"

PRUEBA=$(mktemp -d /tmp/comun-e2e-XXXXXX)
trap 'rm -rf "$PRUEBA"' EXIT
mkdir -p "$PRUEBA/bin" "$PRUEBA/tmp" "$PRUEBA/trabajo"
for programa in Xvfb pulseaudio pactl parec xdotool import convert sox valgrind stdbuf; do
  # Xvfb also answers with a display number, as -displayfd asks.
  cat >"$PRUEBA/bin/$programa" <<FIN
#!/usr/bin/env bash
echo "$programa \$*" >>"$PRUEBA/llamadas"
if [ "$programa" = Xvfb ]; then echo 99 >&3; fi
FIN
  chmod +x "$PRUEBA/bin/$programa"
done

# Everything sourcing could change, one line each; run in the shell that sources.
cat >"$PRUEBA/estado.sh" <<'FIN'
estado() {
  set +o
  echo "banderas $-"
  trap -p
  shopt -p
  env | grep -v '^_=' | sort
  echo "carpeta $PWD"
  find "$TMPDIR" "$PWD" | sort
  echo "llamadas $(cat "$PRUEBA/llamadas" 2>/dev/null)"
}
FIN

cd "$PRUEBA/trabajo"
export PRUEBA TMPDIR="$PRUEBA/tmp" PATH="$PRUEBA/bin:$PATH"
salida=$(bash -c '
  source "$PRUEBA/estado.sh"
  antes=$(estado)
  source "'"$AQUI"'/comun.sh"
  echo "estado_source $?"
  despues=$(estado)
  [ "$antes" = "$despues" ] && echo "sin_cambios" || diff <(echo "$antes") <(echo "$despues")
  declare -F iniciar_e2e abrir_pantalla abrir_sonido preparar arrancar >/dev/null &&
    echo "funciones"
  sin_inicio=$( (abrir_pantalla 320x200) 2>&1)
  echo "sin_inicio $? $sin_inicio"
  [ -s "$PRUEBA/llamadas" ] && echo "llamo_sin_inicio"
  JUEGO=/bin/true ASSETS="$PRUEBA/trabajo"
  iniciar_e2e
  abrir_pantalla 320x200
  llamado=$(estado)
  [ "$antes" = "$llamado" ] || echo "iniciar_cambia"
  grep -q "^declare -x HOME=\"$TMPDIR/e2e-" <<<"$(export -p)" && echo "casa_propia"
  trap -p EXIT | grep -q limpiar && echo "trampa"
  grep -q "^Xvfb -displayfd 3 -screen 0 320x200x24" "$PRUEBA/llamadas" && echo "pantalla"
  echo "carpeta_nueva $(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name "e2e-*" | wc -l)"
' 2>&1)
echo "$salida" | sed 's/^/    /'

comprobar "cargar comun.sh termina bien" contiene "$salida" "estado_source 0"
comprobar "cargarlo no cambia nada" contiene "$salida" "sin_cambios"
comprobar "y define sus funciones" contiene "$salida" "funciones"
comprobar "sin iniciar_e2e abrir_pantalla se niega" \
  contiene "$salida" "sin_inicio 1 falta iniciar_e2e antes de abrir_pantalla"
comprobar "y no arranca nada" no_contiene "$salida" "llamo_sin_inicio"
comprobar "iniciar_e2e sí cambia el estado" contiene "$salida" "iniciar_cambia"
comprobar "con una casa propia" contiene "$salida" "casa_propia"
comprobar "y la limpieza al salir" contiene "$salida" "trampa"
comprobar "abrir_pantalla arranca Xvfb" contiene "$salida" "pantalla"
comprobar "en una carpeta nueva" contiene "$salida" "carpeta_nueva 1"
comprobar "que la limpieza borra al salir" test -z "$(ls -A "$PRUEBA/tmp")"
terminar
