#!/usr/bin/env bash
# Publishes a pack on a level exchange from the command line: each level file with its author's
# replay, in play order, sent as the JSON the server takes (files in base64) with curl.
#   servidor/publicar.sh URL TOKEN NOMBRE NIVEL.dat:MARCA.rep [NIVEL.dat:MARCA.rep ...]
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "uso: publicar.sh URL TOKEN NOMBRE NIVEL.dat:MARCA.rep [NIVEL.dat:MARCA.rep ...]" >&2
  exit 2
fi
url=$1 token=$2 nombre=$3
shift 3
# The name as a JSON string: backslashes and quotes escaped (control characters are refused by
# the server anyway).
nombre=${nombre//\\/\\\\}
nombre=${nombre//\"/\\\"}
niveles=""
for par in "$@"; do
  nivel=${par%%:*} marca=${par#*:}
  if [ "$nivel" = "$par" ] || [ ! -f "$nivel" ] || [ ! -f "$marca" ]; then
    echo "publicar.sh: «$par» no es NIVEL.dat:MARCA.rep de dos archivos que existan" >&2
    exit 2
  fi
  niveles+="${niveles:+,}{\"nivel\":\"$(base64 -w0 "$nivel")\",\"marca\":\"$(base64 -w0 "$marca")\"}"
done
printf '{"nombre":"%s","niveles":[%s]}' "$nombre" "$niveles" |
  curl -sS -X POST -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
    --data-binary @- -w '\n' "${url%/}/api/v1/paquetes"
