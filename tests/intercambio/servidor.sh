# shellcheck shell=bash
# The exchange's server for the client's tests: the real plataformas-servidor on SQLite in the
# scratch folder, on a port it picks (or the one given, to start it again where the game expects
# it), ended by its process id with the rest. Needs comun.sh's iniciar_e2e first; SERVIDOR names
# the program.

# Starts it and waits for its line; sets PID_SERVIDOR and PUERTO.
abrir_servidor() { # $1 = its data folder, [$2 = port, 0 (a free one) unless given]
  exigir_inicio
  local registro="$CARPETA/servidor-$RANDOM.log"
  "$SERVIDOR" --datos "$1" --puerto "${2:-0}" >"$registro" 2>&1 &
  PID_SERVIDOR=$!
  seguir "$PID_SERVIDOR"
  esperar_que 20 grep -q 'escuchando en http://127.0.0.1:' "$registro" ||
    abortar "el servidor no arranca: $(cat "$registro")"
  PUERTO=$(sed -n 's|.*escuchando en http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$registro")
}

cerrar_servidor() {
  parar "$PID_SERVIDOR"
}

# The stand-in that goes wrong on purpose (servidor_averiado.cpp); sets PID_AVERIADO,
# PUERTO_AVERIADO and HASH_AVERIADO.
abrir_averiado() { # $1 = cambiado | cortado, $2 = level file, $3 = the file that lets it go on
  exigir_inicio
  local registro="$CARPETA/averiado-$1.log"
  "$AVERIADO" "$1" "$2" "$3" >"$registro" 2>&1 &
  PID_AVERIADO=$!
  seguir "$PID_AVERIADO"
  esperar_que 20 grep -q '^escuchando ' "$registro" || abortar "el servidor averiado no arranca"
  read -r _ PUERTO_AVERIADO HASH_AVERIADO <"$registro"
}

# The level's record table, one "player seconds" line per run.
tabla_de() { # $1 = level hash
  curl -sf "http://127.0.0.1:$PUERTO/api/v1/niveles/$1/marcas" |
    grep -o '"jugador":"[^"]*","marca":"[0-9a-f]*","segundos":[0-9.eE+-]*' |
    sed 's/"jugador":"\([^"]*\)".*"segundos":\(.*\)/\1 \2/'
}
