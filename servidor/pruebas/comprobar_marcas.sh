#!/usr/bin/env bash
# Runs made by another build of the game (Windows under Wine, the browser), played again by this
# machine's server: a pack of the given levels published with the given runs as its author's,
# each run then on its level's table with the frames its file holds and, when given, the very
# seconds the other build's own clock gave it; the same run sent again by another player counts
# once. The server runs on an SQLite file in a folder of its own, on a free port.
# Usage: comprobar_marcas.sh SERVIDOR NOMBRE NIVEL.dat:MARCA.rep[:SEGUNDOS] ...
set -euo pipefail
SERVIDOR=$(realpath "$1")
NOMBRE=$2
shift 2
AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/../../tests/apoyo/comprobaciones.sh"

CARPETA=$(mktemp -d "${TMPDIR:-/tmp}/marcas-XXXXXX")
PID_SERVIDOR=""
acabar() {
  if [ -n "$PID_SERVIDOR" ]; then
    kill "$PID_SERVIDOR" 2>/dev/null || true
    wait "$PID_SERVIDOR" 2>/dev/null || true
  fi
  rm -rf "$CARPETA"
}
trap acabar EXIT

# A field of a JSON answer, by a Python expression on `j` (the answer read).
campo() { # $1 = JSON, $2 = expression
  python3 -c 'import json, sys; j = json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"
}

"$SERVIDOR" --puerto 0 --datos "$CARPETA/datos" >"$CARPETA/servidor.log" 2>&1 &
PID_SERVIDOR=$!
for _ in $(seq 1 300); do
  grep -q 'escuchando en' "$CARPETA/servidor.log" && break
  kill -0 "$PID_SERVIDOR" 2>/dev/null || break
  sleep 0.1
done
URL=$(sed -n 's/.*escuchando en \(http:[^ ]*\)$/\1/p' "$CARPETA/servidor.log")
URL=${URL%/}
if [ -z "$URL" ]; then
  echo "FALLO - el servidor no escucha:"
  cat "$CARPETA/servidor.log"
  exit 1
fi

registrar() { # $1 = name; prints the token
  curl -sS -H 'Content-Type: application/json' -d "{\"nombre\": \"$1\"}" "$URL/api/v1/jugadores" |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["token"])'
}
AUTORA=$(registrar Autora)
OTRO=$(registrar Otro)

pares=() esperados=()
for arg in "$@"; do
  IFS=: read -r nivel marca segundos <<<"$arg"
  pares+=("$nivel:$marca")
  esperados+=("${segundos:-}")
done
respuesta=$("$AQUI/../publicar.sh" "$URL" "$AUTORA" "$NOMBRE" "${pares[@]}")
comprobar "el servidor publica el paquete con sus marcas" \
  contiene "$respuesta" '"nuevo":true'
[ "$fallos" -eq 0 ] || terminar

for k in "${!pares[@]}"; do
  nivel=${pares[k]%%:*} marca=${pares[k]#*:} n=$((k + 1))
  hash=$(sha256sum "$nivel" | cut -c1-64)
  tabla=$(curl -sS "$URL/api/v1/niveles/$hash/marcas")
  segundos=$(campo "$tabla" 'repr(j["marcas"][0]["segundos"])')
  fotogramas=$(campo "$tabla" 'j["marcas"][0]["fotogramas"]')
  echo "# medida: nivel $n: $fotogramas fotogramas, $segundos s ($(campo "$tabla" 'j["marcas"][0]["tiempo"]'))"
  comprobar "nivel $n: la marca llega a la bandera en su último fotograma" \
    igual "$fotogramas" "$((($(stat -c %s "$marca") - 16) / 5))"
  comprobar "nivel $n: es la marca enviada" \
    igual "$(campo "$tabla" 'j["marcas"][0]["marca"]')" "$(sha256sum "$marca" | cut -c1-64)"
  if [ -n "${esperados[k]}" ]; then
    comprobar "nivel $n: con el tiempo exacto del reloj del juego (${esperados[k]} s)" \
      igual "$(campo "$tabla" "int(float(j['marcas'][0]['segundos']) == float('${esperados[k]}'))")" 1
  fi
  otra=$(curl -sS -H "Authorization: Bearer $OTRO" -H 'Content-Type: application/octet-stream' \
    --data-binary "@$marca" "$URL/api/v1/niveles/$hash/marcas")
  comprobar "nivel $n: enviada otra vez, cuenta una vez" contiene "$otra" '"nueva":false'
done

terminar
