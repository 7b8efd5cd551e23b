#!/usr/bin/env bash
# Every shipped level finished on the real game by a replay, with no key timed in real time:
# `nivel resolver --repeticion` writes each level's shortest route, `--repetir` opens that level
# at once and plays it to the flag, the level select then shows the next level open, and P keeps
# that in the progress file for the next level's replay. A replay of another level file, a
# damaged one and a foreign file are refused with their message and status 1.
# Usage: prueba_repeticiones.sh JUEGO ASSETS
JUEGO=$1
ASSETS=$2
source "$(dirname "$0")/comun.sh"
iniciar_e2e repeticiones

abrir_pantalla 1920x1080
preparar "$SOLO_NIVEL_1"
progreso() { od -An -tx1 "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n'; }
ABIERTO=01000000
CERRADO=ffffffff

for n in 1 2 3 4; do
  "$NIVEL" resolver "$ASSETS/archivonivel$((n - 1)).dat" --repeticion "$CARPETA/nivel$n.rep" \
    >"$CARPETA/ruta$n.txt" || abortar "el resolutor no da ruta para el nivel $n"
  fotogramas=$(grep -o 'en [0-9]* fotogramas' "$CARPETA/ruta$n.txt" | grep -o '[0-9]*')
  inicio=$(date +%s.%N)
  arrancar --repetir "$CARPETA/nivel$n.rep"
  esperar_que 120 eval '[ "$(color_en 100 100)" = "$ORO" ] || test -s "$CARPETA/estado"' ||
    abortar "la repetición del nivel $n no llega a la selección de nivel"
  medida "nivel $n: $fotogramas fotogramas repetidos en $(echo "$(date +%s.%N) - $inicio" | bc) s"
  comprobar "nivel $n: la repetición termina en la bandera y vuelve a la selección" \
    igual "$(color_en 100 100)" "$ORO"
  if [ "$n" -lt 4 ]; then
    comprobar "nivel $n: el nivel $((n + 1)) ya está verde" \
      igual "$(color_en $((475 + 240 * n)) 555)" "$VERDE"
  fi
  # The player has the game back: P quits from the level select and saves the progress.
  comprobar "nivel $n: P termina con estado 0" igual "$(tecla_hasta_fin p)" 0
  esperado=""
  for k in 1 2 3 4; do
    if [ "$k" -le $((n + 1)) ]; then esperado+=$ABIERTO; else esperado+=$CERRADO; fi
  done
  [ "$n" -eq 4 ] && esperado=$ABIERTO$ABIERTO$ABIERTO$ABIERTO
  comprobar "nivel $n: el progreso guardado abre el siguiente" igual "$(progreso)" "$esperado"
done

# Refused before any window opens, each with its own message.
rechazo() { # $1 description, $2 replay file, $3 part of the message
  local estado=0
  (cd "$CARPETA/juego" && "$JUEGO" --repetir "$2") >"$CARPETA/rechazo.txt" 2>&1 || estado=$?
  comprobar "$1: estado 1" igual "$estado" 1
  comprobar "$1: su mensaje" contiene "$(cat "$CARPETA/rechazo.txt")" "$3"
}
printf 'bandera 300 900\n' >"$CARPETA/otro.txt"
"$NIVEL" compilar "$CARPETA/otro.txt" "$CARPETA/juego/assets/archivonivel1.dat" >/dev/null
rechazo "otro archivo de nivel" "$CARPETA/nivel2.rep" "ha cambiado"
head -c 100 "$CARPETA/nivel3.rep" >"$CARPETA/cortada.rep"
rechazo "una repetición cortada" "$CARPETA/cortada.rep" "está dañada"
rechazo "un archivo ajeno" "$ASSETS/player1.png" "no es una repetición de Plataformas"

terminar
